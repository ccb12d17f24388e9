#pragma once
// The ride editor of EditorFixture with equipment to choose on its Bike Data page, every use item
// on. Bike 1 is fitted with fork 3, front wheel 7 (tire 9) and rear wheel 8 (tire 10, cassette
// 11); bike 2 with nothing. The items are dated so that the rides of 4 July count on the frame
// (1 July) and the chain (4 July) of bike 1 but not on its headset (5 July).

#include "tests/rides/EditorFixture.h"

#include <optional>

class BikeFixture : public EditorFixture {
protected:
    void SetUp() override {
        EditorFixture::SetUp();
        for (int item = 0; item < kUseItemCount; ++item)
            app.SetUsed(item, true);
        // Bike 2 is in use since 1 June; every other item since 1 July.
        AddBike(1, 7012003, 7042003, 7052003, 3, 7, 8);
        AddBike(2, 6012003, 6012003, 6012003, -1, -1, -1);
        Exec(QStringLiteral("INSERT INTO Fork (ForkID, ForkName, ForkInUseDate) "
                            "VALUES (3, 'Rigid', 7012003)"));
        Exec(QStringLiteral("INSERT INTO Wheels (WheelID, WheelName, WheelInUseDate, UseTireID, "
                            "UseCassetteID) VALUES (7, 'Front', 7012003, 9, -1), "
                            "(8, 'Rear', 7012003, 10, 11)"));
        Exec(QStringLiteral("INSERT INTO Tires (TireID, TireName, TireInUseDate) "
                            "VALUES (9, 'Front Tire', 7012003), (10, 'Rear Tire', 7012003)"));
        Exec(QStringLiteral("INSERT INTO Cassette (CassetteID, CassetteName, CassetteInUseDate) "
                            "VALUES (11, '11-28', 7012003)"));
    }
    void AddBike(int id, int inUse, int chain, int headset, int fork, int front, int rear) {
        Exec(QStringLiteral("INSERT INTO Bikes (BikeID, BikeName, BikeInUseDate, ChainReplace, "
                            "HeadsetRepacked, UseForkID, UseFWheelID, UseRWheelID) "
                            "VALUES (?, ?, ?, ?, ?, ?, ?, ?)"),
             {id, QStringLiteral("Bike %1").arg(id), inUse, chain, headset, fork, front, rear});
    }
    // The user picks an item in a list of the Bike Data page (none empties the list).
    void Choose(int list, std::optional<int> item) {
        if (item) {
            bikeForm.SelectData(list, item);
            bike.OnUserChange(list);
        } else {
            bikeForm.SetText(list, QString());
            bike.OnListTyped(list);
        }
    }
    void SetTandem(bool on) {
        bikeForm.SetChecked(ride::kTandem, on);
        bike.OnClicked(ride::kTandem);
    }
};
