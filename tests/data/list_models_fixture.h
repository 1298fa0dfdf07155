#pragma once

#include "data/collection_data.h"
#include "data/data_fixture.h"
#include "platform/db/recordset.h"
#include "platform/ui/step.h"

#include <QAbstractItemModelTester>

#include <memory>
#include <vector>

namespace tessarine::data::testing {

// A laid-out program folder with the main database open and the collection data, whose copies
// a test opens itself; every model a test watches is checked by a model tester throughout.
class ListModelsFixture : public ProgramFolderFixture {
protected:
    void SetUp() override
    {
        ProgramFolderFixture::SetUp();
        layOut();
        m_session.openDatabases();
    }

    void TearDown() override
    {
        m_testers.clear();
        for (RecordsetPtr* copy : m_data.all())
            copy->reset();
        ui::step([this] { m_session.closeDatabases(); });
        ProgramFolderFixture::TearDown();
    }

    void watch(QAbstractItemModel& model)
    {
        m_testers.push_back(std::make_unique<QAbstractItemModelTester>(
            &model, QAbstractItemModelTester::FailureReportingMode::Fatal));
    }

    void run(const QString& sql) { m_session.main().execute(sql); }

    db::Recordset& open(RecordsetPtr& copy, const QString& sql)
    {
        copy = std::make_unique<db::Recordset>();
        copy->open(m_session.main(), sql);
        return *copy;
    }

    CollectionData m_data;

private:
    std::vector<std::unique_ptr<QAbstractItemModelTester>> m_testers;
};

}
