/*
 * Holds one SQL script, as a UTF-16 raw string, that fills an already laid-out main database with
 * a full-size collection using recursive counting queries alone. Each item's maker, importer,
 * model, type, caliber, condition, appraiser, city, state and zip come from a counter taken modulo
 * the size of the matching pick list, so every name an item or person uses also exists in that
 * list. The start benchmark executes it once on its master database and then points every picture
 * row at one real JPEG.
 */
#pragma once

// A collection at the 16-bit limit as a collector keeps it: 32,767 items and persons, a
// receipt of each item, a disposition of every fourth, three pictures of each item and pick
// lists of realistic size, filled into a laid-out main database by SQL alone.
#include <QString>

namespace tessarine::bench {

// Each recursive n counts i from its seed to its bound. Items take i from 1 to 32767, so 'Maker '
// || (i % 400) runs from 'Maker 0' to 'Maker 399', the 400 names Manufacturer gets from i 0 to
// 399; zips likewise span 00000 to 08999 on both sides. Dispositions step i by 4, giving 8191 rows
// (i = 4, 8, ..., 32764), each paired with 32768 - i. Pictures count to 98301, three times 32767:
// (i + 2) / 3 yields item 1 for i = 1, 2, 3 and item 2 for i = 4, while (i + 2) % 3 + 1 numbers
// them 1, 2, 3.
inline constexpr char16_t FullCollectionSql[] = uR"SQL(
WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 32767)
INSERT INTO Firearm (Manufacturer, Importer, "Model", SerialNo, "Type", CalOrGauge, ConditionCode,
                     CondComments, Comments, CandR, curValue, dateCurValue, appraisedBy)
SELECT 'Maker ' || (i % 400), 'Importer ' || (i % 40), 'Model ' || (i % 2000), 'SN' || (100000 + i),
       'Type ' || (i % 12), 'Cal ' || (i % 150), 'C' || (i % 9), 'Light holster wear, bore bright',
       'Bought at the spring show; original box and papers', i % 2, 250.0 + i % 1000,
       date('1998-03-14', '+' || (i % 5000) || ' days') || ' 10:30:00', 'Appraiser ' || (i % 20)
FROM n;
WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 32767)
INSERT INTO Person SELECT i, 'Last' || (i % 5000), 'First' || (i % 300), 'Q',
       CASE WHEN i % 3 = 0 THEN 'Gun Shop ' || i END, i || ' Main Street', NULL,
       'City ' || (i % 3000), 'S' || (i % 50), printf('%05d', i % 9000), 'USA',
       CASE WHEN i % 2 = 0 THEN '1-23-456-78-9A-' || (10000 + i) END, 'Driver''s License',
       date('1960-01-01', '+' || (i % 9000) || ' days') || ' 00:00:00', NULL, i % 2, 0
FROM n;
WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 32767)
INSERT INTO Receipt SELECT i, i, date('1998-03-14', '+' || (i % 5000) || ' days') || ' 10:30:00', 200.0 + i % 500 FROM n;
WITH RECURSIVE n(i) AS (SELECT 4 UNION ALL SELECT i + 4 FROM n WHERE i + 4 <= 32767)
INSERT INTO Disposition SELECT i, 32768 - i, date('1999-04-18', '+' || (i % 5000) || ' days') || ' 10:30:00', 300.0 FROM n;
WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 98301)
INSERT INTO Picture (ItemSeqKey, ItemPicture, DateCaptured)
SELECT (i + 2) / 3, '/home/collector/Pictures/item' || ((i + 2) / 3) || '_' || ((i + 2) % 3 + 1) || '.jpg', '2005-06-01 12:00:00' FROM n;
WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM n WHERE i < 399) INSERT INTO Manufacturer SELECT 'Maker ' || i, 'Maker number ' || i FROM n;
WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM n WHERE i < 39) INSERT INTO Importer SELECT 'Importer ' || i, 'Importer number ' || i FROM n;
WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM n WHERE i < 1999) INSERT INTO "Model" SELECT 'Model ' || i, 'Model number ' || i FROM n;
WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM n WHERE i < 11) INSERT INTO "Type" SELECT 'Type ' || i, 'Type number ' || i FROM n;
WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM n WHERE i < 149) INSERT INTO CalOrGauge SELECT 'Cal ' || i, 'Caliber number ' || i FROM n;
WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM n WHERE i < 8) INSERT INTO NRAConditions (ConditionCode, Description) SELECT 'C' || i, 'Condition ' || i FROM n;
WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM n WHERE i < 19) INSERT INTO Appraiser SELECT 'Appraiser ' || i FROM n;
WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM n WHERE i < 2999) INSERT INTO City SELECT 'City ' || i FROM n;
WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM n WHERE i < 49) INSERT INTO State SELECT 'S' || i FROM n;
WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM n WHERE i < 8999) INSERT INTO Zip SELECT printf('%05d', i) FROM n;
INSERT INTO DispID VALUES ('Driver''s License'), ('State ID'), ('Passport');
INSERT INTO Alien VALUES ('I-94'), ('Green card');
)SQL";

}
