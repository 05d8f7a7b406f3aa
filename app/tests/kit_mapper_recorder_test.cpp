// The kit's recorder sees every value handed to the global mapper, in the
// order handed, the very objects, whether a handler took them or not.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/testing/ScreenWorld.h"
#include "gui/viewmodels/DialogVos.h"

namespace {

using Varnik::App::Testing::ScreenWorld;
using Varnik::ClientModel::OkDialogVo;
using Varnik::ClientModel::YesNoDialogVo;
using Mapper = Tessil::Dez::Mapping::DezMapper;

// Hands a confirmation on while it handles a message: the nested hand-over
// comes after the one being handled.
class Relay final : public Tessil::Object, public Tessil::Dez::Mapping::IDezHandler<OkDialogVo> {
public:
    void Handle(const std::shared_ptr<OkDialogVo>&) override { Mapper::Global()->Handle(std::make_shared<YesNoDialogVo>()); }
};

TEST(KitMapperRecorder, SeesEveryHandedValueInOrderTakenOrNot) {
    ScreenWorld world;
    auto& mapper = *Mapper::Global();
    auto first = std::make_shared<YesNoDialogVo>();
    mapper.Handle(first);  // nobody handles confirmations
    auto relay = std::make_shared<Relay>();
    auto offer = mapper.ProvideHandler<OkDialogVo>(relay);
    auto message = std::make_shared<OkDialogVo>();
    mapper.Handle(message);

    const auto& all = world.mapper.All();
    ASSERT_EQ(world.mapper.Types(), (std::vector<std::string>{"YesNoDialogVo", "OkDialogVo", "YesNoDialogVo"}));
    EXPECT_EQ(all[0].Value, first) << "the very record";
    EXPECT_FALSE(all[0].Handled);
    EXPECT_EQ(all[1].Value, message);
    EXPECT_TRUE(all[1].Handled);
    EXPECT_FALSE(all[2].Handled);
    EXPECT_EQ(world.mapper.Of<YesNoDialogVo>().size(), 2u);
    EXPECT_EQ(world.mapper.Last<OkDialogVo>(), message);

    // Stopped, it sees nothing more and keeps what it saw.
    world.mapper.Stop();
    mapper.Handle(std::make_shared<YesNoDialogVo>());
    EXPECT_EQ(all.size(), 3u);
    offer->Dispose();
}

TEST(KitMapperRecorder, AKeptHandlerTakesTheRecordsOfItsTypeAndTheRecorderStillSeesThem) {
    ScreenWorld world;
    auto kept = world.KeepRecords<OkDialogVo>();
    auto message = std::make_shared<OkDialogVo>();
    Mapper::Global()->Handle(message);
    ASSERT_EQ(kept->Shown.size(), 1u);
    EXPECT_EQ(kept->Shown[0], message);
    ASSERT_EQ(world.mapper.All().size(), 1u);
    EXPECT_TRUE(world.mapper.All()[0].Handled);
}

}  // namespace
