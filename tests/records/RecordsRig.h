/*
 * A table rig seated at game 000042 with players Ana, Boris and Ceca, whose replay and review
 * models share its engine and session. The engine's request to save a hand record goes to the
 * replay model, so records are written under the rig's scratch data folder. RecordingReviewPort
 * stands in for the surrounding windows, logging one short tag per request in call order.
 */
#pragma once
// A table model (the table rig: engine, table session, scratch data folder)
// with the records subsystem's models wired as the client wires them.
#include "Fixtures.h"
#include "records/HandRecordFile.h"
#include "records/ReplayModel.h"
#include "records/ReviewModel.h"
#include "table/TableRig.h"

#include <QDir>
#include <QFile>

namespace kvtest {

// Records what the review asks of the windows around it.
struct RecordingReviewPort final : kv::ReviewPort {
    // One tag per call, in call order, so a test can check both which windows the review asked for
    // and the sequence.
    QStringList seen;
    void HideStartWindow() override { seen << QStringLiteral("hideStart"); }
    void PrepareTableView() override { seen << QStringLiteral("prepare"); }
    void DockLobbyPanel() override { seen << QStringLiteral("dock"); }
    void RotateSeatsForward() override { seen << QStringLiteral("forward"); }
    void RotateSeatsBackward() override { seen << QStringLiteral("backward"); }
    void ReturnToLobby() override { seen << QStringLiteral("lobby"); }
    void RemoveTrayIcon() override { seen << QStringLiteral("tray"); }
    void StopLobbyTimer() override { seen << QStringLiteral("timer"); }
    void EndProgram() override { seen << QStringLiteral("end"); }
};

struct RecordsRig : TableRig {
    explicit RecordsRig(int mySeat = 1) : TableRig(mySeat)
    {
        // Only seats 1 to 3 count as seated; the default seat 1 is, a seat of 0 is not.
        g.session.IsAtTable = mySeat >= 1 && mySeat <= 3;
        g.session.CurrentGameId = QStringLiteral("000042");
        g.table.PlayerNames = {QString(), QStringLiteral("Ana"), QStringLiteral("Boris"), QStringLiteral("Ceca")};
        engine->ReviewFileName = gameFile(QStringLiteral("000042"), mySeat);
        replay = std::make_unique<kv::ReplayModel>(g, *engine);
        // Built after replay because it takes the replay model by reference.
        review = std::make_unique<kv::ReviewModel>(g, *engine, *session, *replay, reviewPort);
        // The lambda captures this, so it relies on replay being set just above.
        enginePort.onSaveHandRecord = [this](bool rewrite) { replay->SaveHandRecord(rewrite); };
    }

    static QString gameFile(const QString& number, int seat, const QString& a = QStringLiteral("Ana"),
                            const QString& b = QStringLiteral("Boris"), const QString& c = QStringLiteral("Ceca"),
                            const QString& bule = QStringLiteral("030"))
    {
        // The default names and bule "030" give seat 1's file for game 000042; tests pass "006"
        // and another number for fixture games.
        return QStringLiteral("Part") + number + "-" + kv::padRight(a, 10) + "-" + kv::padRight(b, 10) + "-"
               + kv::padRight(c, 10) + "-" + bule + "-" + QString::number(seat);
    }

    QString partije() const { return kv::HandRecordFolder(data.path()); }

    // Copies the committed fixture files into the data folder.
    void copyFixtures()
    {
        copyRecordFixtures(data.path());
    }

    RecordingReviewPort reviewPort;
    std::unique_ptr<kv::ReplayModel> replay;
    std::unique_ptr<kv::ReviewModel> review;
};

}  // namespace kvtest
