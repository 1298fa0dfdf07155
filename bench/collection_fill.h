/*
 * Fills a main database whose schema is already made with the generated collection, inside the
 * caller's connection and one transaction. fillCollection prepares one insert per table once, then
 * for each index from 1 to CollectionSize binds and steps an item, a person, a receipt, on every
 * fourth index a disposition, and three pictures, resetting each statement before its next
 * binding. Every value comes from the index: pick cycles through short word lists and the numbers
 * are computed from it, so two runs produce the same rows. Nothing is committed until the final
 * commit.
 */
#pragma once

// The generated collection the benchmarks measure on: 32,767 items with three pictures each,
// 32,767 persons, a receipt of each item from the person of its key and a disposition of
// every fourth item. Persons share their names in 997 groups unless asked to be distinct,
// as an import that must store them all needs.
#include "platform/db/connection.h"
#include "platform/db/statement.h"
#include "platform/db/transaction.h"

#include <QDateTime>
#include <QStringList>

namespace tessarine::bench {

using db::Value;

// Row count of items and of persons, and the base of the disposition's person key.
inline constexpr int CollectionSize = 32767;

// Wraps the index around the list: with the nine makers, i = 10 gives index 1, Smith & Wesson; the
// list must not be empty.
inline QString pick(const QStringList& list, int i)
{
    return list[i % list.size()];
}

// Chooses the number appended to each last name: the index modulo 997, or the index itself.
enum class PersonNames { Shared, Distinct };

inline void fillCollection(db::Connection& c, PersonNames names = PersonNames::Shared)
{
    const QStringList makers = {QStringLiteral("Colt"),
                                QStringLiteral("Smith & Wesson"),
                                QStringLiteral("Winchester"),
                                QStringLiteral("Remington"),
                                QStringLiteral("Mauser"),
                                QStringLiteral("Luger"),
                                QStringLiteral("Springfield Armory"),
                                QStringLiteral("Walther"),
                                QStringLiteral("Browning")};
    const QStringList types = {QStringLiteral("Pistol"), QStringLiteral("Rifle"),
                               QStringLiteral("Shotgun"), QStringLiteral("Revolver")};
    const QStringList calibers = {QStringLiteral(".45 ACP"), QStringLiteral("9mm Luger"),
                                  QStringLiteral(".30-06 Springfield"), QStringLiteral("12 Gauge")};
    const QStringList last = {QStringLiteral("Anderson"), QStringLiteral("Baker"),
                              QStringLiteral("Carter"),   QStringLiteral("Dawson"),
                              QStringLiteral("Ellis"),    QStringLiteral("Fischer"),
                              QStringLiteral("Garcia")};
    const QStringList first = {QStringLiteral("James"), QStringLiteral("Mary"),
                               QStringLiteral("Robert"), QStringLiteral("Linda"),
                               QStringLiteral("Michael")};
    // Base of the receipt dates; each item's date is this plus its index modulo 5000 days, so item
    // 5000 falls on the base day again.
    const QDateTime day(QDate(1998, 3, 14), QTime(10, 30, 0));

    // Spans every insert below and is committed only at the end.
    db::Transaction transaction(c);
    db::Statement item = c.prepare(
        QStringLiteral("INSERT INTO Firearm (Manufacturer, Importer, \"Model\", SerialNo, "
                       "\"Type\", CalOrGauge, ConditionCode, "
                       "CondComments, Comments, CandR, curValue, dateCurValue, appraisedBy) "
                       "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"));
    // Positional insert: the 17 values must follow Person's column order, beginning with its key.
    db::Statement person = c.prepare(QStringLiteral(
        "INSERT INTO Person VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"));
    db::Statement receipt = c.prepare(QStringLiteral("INSERT INTO Receipt VALUES (?, ?, ?, ?)"));
    db::Statement disposition =
        c.prepare(QStringLiteral("INSERT INTO Disposition VALUES (?, ?, ?, ?)"));
    db::Statement picture = c.prepare(QStringLiteral(
        "INSERT INTO Picture (ItemSeqKey, ItemPicture, DateCaptured) VALUES (?, ?, ?)"));
    // Indexes start at 1, so every key built from i starts at 1 too.
    for (int i = 1; i <= CollectionSize; ++i) {
        const QDateTime when = day.addDays(i % 5000);
        // Values follow the column list above; the model cycles through 1900 to 1999 and the
        // serial adds i to 100000, e.g. i = 7 gives Model 1907 and SN100007.
        item.bindAll({Value(pick(makers, i)), Value(QStringLiteral("Century Arms")),
                      Value(u"Model " + QString::number(1900 + i % 100)),
                      Value(u"SN" + QString::number(100000 + i)), Value(pick(types, i)),
                      Value(pick(calibers, i)), Value(QStringLiteral("Excellent")),
                      Value(QStringLiteral("Light holster wear, bore bright")),
                      Value(QStringLiteral("Bought at the spring show; original box and papers")),
                      Value(i % 2 == 0), Value(250.0 + i % 1000), Value(when),
                      Value(QStringLiteral("J. Appraiser"))});
        item.step();
        // reset() after each step lets the same prepared statement take the next binding.
        item.reset();
        person.bindAll(
            {Value(i),
             Value(pick(last, i) + QString::number(names == PersonNames::Shared ? i % 997 : i)),
             Value(pick(first, i)), Value(QStringLiteral("Q")),
             Value(i % 3 == 0 ? u"Gun Shop " + QString::number(i) : QString()),
             Value(QString::number(i) + u" Main Street"), Value(QString()),
             Value(QStringLiteral("Springfield")), Value(QStringLiteral("IL")),
             Value(QStringLiteral("62701")), Value(QStringLiteral("USA")),
             Value(u"1-23-456-78-9A-" + QString::number(10000 + i)),
             Value(QStringLiteral("Driver's License")),
             Value(QDateTime(QDate(1960, 1, 1).addDays(i % 9000), QTime(0, 0))), Value(),
             Value(i % 2 == 1), Value(false)});
        person.step();
        person.reset();
        // Receipt of item i from person i, dated the item's day, for 200 plus i modulo 500.
        receipt.bindAll({Value(i), Value(i), Value(when), Value(200.0 + i % 500)});
        receipt.step();
        receipt.reset();
        // Every fourth item goes to the person counted from the far end: i = 4 to person 32764, i
        // = 32764 to person 4, 400 days after its receipt.
        if (i % 4 == 0) {
            disposition.bindAll(
                {Value(i), Value(CollectionSize + 1 - i), Value(when.addDays(400)), Value(300.0)});
            disposition.step();
            disposition.reset();
        }
        for (int p = 1; p <= 3; ++p) {
            // Paths differ by item and picture number, e.g. item12_3.jpg for i = 12, p = 3.
            picture.bindAll({Value(i),
                             Value(u"/home/collector/Pictures/item" + QString::number(i) + u'_'
                                   + QString::number(p) + u".jpg"),
                             Value(when)});
            picture.step();
            picture.reset();
        }
    }
    transaction.commit();
}

}
