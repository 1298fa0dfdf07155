#pragma once

// A laid-out program folder with both databases open for an administrator, the boxes the
// windows show recorded instead of shown: where the window tests make the program's windows.
#include "data/data_fixture.h"
#include "data/databases.h"
#include "platform/ui/message_service.h"
#include "platform/ui/step.h"

namespace tessarine::testing {

class OpenProgramFixture : public data::testing::ProgramFolderFixture {
protected:
    void SetUp() override
    {
        ProgramFolderFixture::SetUp();
        layOut();
        m_session.setAccessLevel(data::AccessLevel::Administrator);
        m_session.openDatabases();
    }

    void TearDown() override
    {
        ui::step([this] { m_session.closeDatabases(); });
        ProgramFolderFixture::TearDown();
    }

    ui::MessageRecorder m_messages;
};

}
