// Request records (JSON key order, text forms) and result records (defaults, normalisation,
// success by the error code alone, unreadable messages).
#include <gtest/gtest.h>

#include <functional>

#include "framework/native/ETvlNativeAction.h"
#include "framework/native/TvlNativeAppleAccountData.h"
#include "framework/native/TvlNativeCall.h"
#include "framework/native/TvlNativeCallData_AddLocalNotification.h"
#include "framework/native/TvlNativeCallData_CancelLocalNotification.h"
#include "framework/native/TvlNativeCallData_GetPermissionGrantType.h"
#include "framework/native/TvlNativeCallData_GetSharedValue.h"
#include "framework/native/TvlNativeCallData_Init.h"
#include "framework/native/TvlNativeCallData_IsInstalled.h"
#include "framework/native/TvlNativeCallData_LoginAppleAccount.h"
#include "framework/native/TvlNativeCallData_RequestPermissions.h"
#include "framework/native/TvlNativeCallData_SetKeychainValue.h"
#include "framework/native/TvlNativeCallData_SetReservedWord.h"
#include "framework/native/TvlNativeCallData_SetSharedValue.h"
#include "framework/native/TvlNativeCallData_SetTextToClipboard.h"
#include "framework/native/TvlNativeCallData_ShowAlert.h"
#include "framework/native/TvlNativeCallSimple.h"
#include "framework/native/TvlNativeDeviceData.h"
#include "framework/native/TvlNativeResult_AllUngrantedPermissions.h"
#include "framework/native/TvlNativeResult_FreeStorageSize.h"
#include "framework/native/TvlNativeResult_Installed.h"
#include "framework/native/TvlNativeResult_LoginAppleAccount.h"
#include "framework/native/TvlNativeResult_PermissionGrantType.h"
#include "framework/native/TvlNativeResult_PushId.h"
#include "framework/native/TvlNativeResult_RequestPermissions.h"
#include "framework/native/TvlNativeResult_ShowAlert.h"
#include "tests/framework/native/NativeTestSupport.h"

using namespace TVL_Common;
using native_test::Envelope;
using TvlNativeExtention::EAppleAccountStatus;
using EPG = EPermissionGrantType;

namespace {

// Builds a record under its action's text name, then lets the caller set fields. T must be given
// explicitly at each use; that fixes the std::function parameter type, which is why the callers
// can pass lambdas taking auto&.
template <typename T>
T Record(ETvlNativeAction action, const std::function<void(T&)>& fill = {}) {
    T record(ToString(action));
    // Calling an empty std::function throws std::bad_function_call, so this guard is what lets a
    // caller leave out fill and get a record with its default fields.
    if (fill) fill(record);
    return record;
}

TEST(NativeActionTest, NamesRoundTripAndUnknownValuesGiveNumbers) {
    // The values 0 to 41 are walked as plain integers, so the enumeration must stay contiguous
    // over that range. The round trip also catches duplicate names: if two values shared a text,
    // parsing it could give back only one of them and the other would fail.
    for (int v = 0; v <= 41; ++v) {
        auto action = static_cast<ETvlNativeAction>(v);
        EXPECT_EQ(ParseTvlNativeAction(ToString(action)), action) << v;
    }
    EXPECT_EQ(ToString(ETvlNativeAction::GET_STIMER), "GET_STIMER");
    EXPECT_EQ(ToString(ETvlNativeAction::GET_IDFA), "GET_IDFA");
    // A value without a name is written as its decimal digits, so 99 gives "99" instead of an
    // empty text or an exception.
    EXPECT_EQ(ToString(static_cast<ETvlNativeAction>(99)), "99");
    // Parsing is case-sensitive: the lower-case spelling yields no action, although GET_LANGUAGE
    // is a known name.
    EXPECT_FALSE(ParseTvlNativeAction("get_language"));
}

// Compares both output forms of each record with literal strings. Because whole strings are
// compared and not parsed JSON, a changed key order, an added space or a dropped empty field fails
// here even where the JSON would mean the same.
TEST(NativeRequestTest, EveryRecordSerialisesActionFirstThenItsKeysInOrder) {
    struct Case {
        const char* name;
        std::string json, text;
    };
    auto init = Record<TvlNativeCallData_Init>(ETvlNativeAction::INITIALIZE, [](auto& r) {
        r.main_activity_name = "com.fenwold.roadmend.Main";
    });
    auto add = Record<TvlNativeCallData_AddLocalNotification>(
        ETvlNativeAction::LOCAL_NOTIFICATION_ADD, [](auto& r) {
            r.alarm_id = 7;
            r.time = 60;
            r.title = "T";
            r.message = "M";
            r.counter = 2;
            r.type = 1;
            r.bg_image_name = "bg";
            r.title_color = "#fff";
            r.msg_color = "#000";
            r.title_size = 20;
            r.msg_size = 14;
        });
    auto cancel = Record<TvlNativeCallData_CancelLocalNotification>(
        ETvlNativeAction::LOCAL_NOTIFICATION_CANCEL, [](auto& r) { r.alarm_id = 7, r.type = 1; });
    // The quotes in this text separate the two forms: JSON must escape them as \", while the text
    // form prints them unchanged.
    auto clip = Record<TvlNativeCallData_SetTextToClipboard>(
        ETvlNativeAction::SET_TEXT_TO_SYSTEM_CLIPBOARD, [](auto& r) { r.text = "say \"hi\""; });
    // No fill function is passed, so the alert's four texts keep their defaults. They must still
    // appear in the JSON as empty strings and in the text form as labels with nothing after them.
    auto alert = Record<TvlNativeCallData_ShowAlert>(ETvlNativeAction::SHOW_ALERT);
    auto installed = Record<TvlNativeCallData_IsInstalled>(ETvlNativeAction::IS_INSTALLED,
                                                           [](auto& r) { r.package_name = "git"; });
    auto grant = Record<TvlNativeCallData_GetPermissionGrantType>(
        ETvlNativeAction::GET_PERMISSION_GRANT_TYPE, [](auto& r) { r.permission_name = "CAMERA"; });
    auto ask = Record<TvlNativeCallData_RequestPermissions>(
        ETvlNativeAction::REQUEST_PERMISSIONS, [](auto& r) {
            r.permissions = std::vector<std::string>{"CAMERA", "MIC"};
        });
    // The permission list is never assigned here. The JSON still carries "permissions":[] so the
    // key is present for the host, while the text form stops after the action and its separator.
    auto askNone =
        Record<TvlNativeCallData_RequestPermissions>(ETvlNativeAction::REQUEST_PERMISSIONS);
    // The keychain and set-shared records differ on purpose between their forms: the JSON carries
    // the real value "v", and the text form, which is what gets logged, prints **** in its place.
    auto keychain = Record<TvlNativeCallData_SetKeychainValue>(ETvlNativeAction::SET_KEYCHAIN_VALUE,
                                                               [](auto& r) { r.value = "v"; });
    auto getShared = Record<TvlNativeCallData_GetSharedValue>(ETvlNativeAction::GET_SHARED_VALUE,
                                                              [](auto& r) { r.key = "b_k"; });
    auto setShared = Record<TvlNativeCallData_SetSharedValue>(
        ETvlNativeAction::SET_SHARED_VALUE, [](auto& r) { r.key = "b_k", r.value = "v"; });
    auto login = Record<TvlNativeCallData_LoginAppleAccount>(
        ETvlNativeAction::LOGIN_APPLE_ACCOUNT,
        [](auto& r) { r.profile_scope = "ASAuthorizationScopeFullName"; });
    auto word = Record<TvlNativeCallData_SetReservedWord>(
        ETvlNativeAction::SET_RESERVED_WORD,
        [](auto& r) { r.word_key = "{n}", r.word_value = "Kim"; });
    TvlNativeCallData_Base base(ToString(ETvlNativeAction::GET_LANGUAGE));

    // Holds what the records actually produce, in the same order as the expected table below. The
    // two tables are matched by position, so a new record needs a row at the same index in both.
    const Case cases[] = {
        {"base", base.ToJson(), base.ToString()},
        {"init", init.ToJson(), init.ToString()},
        {"add", add.ToJson(), add.ToString()},
        {"cancel", cancel.ToJson(), cancel.ToString()},
        {"clipboard", clip.ToJson(), clip.ToString()},
        {"alert", alert.ToJson(), alert.ToString()},
        {"installed", installed.ToJson(), installed.ToString()},
        {"grant", grant.ToJson(), grant.ToString()},
        {"request", ask.ToJson(), ask.ToString()},
        {"request without list", askNone.ToJson(), askNone.ToString()},
        {"keychain", keychain.ToJson(), keychain.ToString()},
        {"get shared", getShared.ToJson(), getShared.ToString()},
        {"set shared", setShared.ToJson(), setShared.ToString()},
        {"login", login.ToJson(), login.ToString()},
        {"reserved word", word.ToJson(), word.ToString()},
    };
    // Text labels are pinned separately from JSON keys because they can differ: main_activity_name
    // is labelled activityName, and package_name is labelled packageName. Long rows are split into
    // adjacent literals, which the compiler joins without a line break, so the expected JSON stays
    // on one line.
    const Case expected[] = {
        {"base", R"({"action":"GET_LANGUAGE"})", "action: GET_LANGUAGE"},
        {"init", R"({"action":"INITIALIZE","main_activity_name":"com.fenwold.roadmend.Main"})",
         "action: INITIALIZE, activityName: com.fenwold.roadmend.Main"},
        {"add",
         R"({"action":"LOCAL_NOTIFICATION_ADD","alarm_id":7,"time":60,"title":"T","message":"M","counter":2,)"
         R"("type":1,"bg_image_name":"bg","title_color":"#fff","msg_color":"#000","title_size":20,"msg_size":14})",
         "action: LOCAL_NOTIFICATION_ADD, alarm_id: 7, time: 60, title: T, message: M, counter: 2, "
         "type: 1, "
         "bg_image_name: bg, title_color: #fff, msg_color: #000, title_size: 20, msg_size: 14"},
        {"cancel", R"({"action":"LOCAL_NOTIFICATION_CANCEL","alarm_id":7,"type":1})",
         "action: LOCAL_NOTIFICATION_CANCEL, alarm_id: 7, type: 1"},
        {"clipboard", R"({"action":"SET_TEXT_TO_SYSTEM_CLIPBOARD","text":"say \"hi\""})",
         "action: SET_TEXT_TO_SYSTEM_CLIPBOARD, text: say \"hi\""},
        {"alert", R"({"action":"SHOW_ALERT","title":"","message":"","okay":"","cancel":""})",
         "action: SHOW_ALERT, title: , message: , okay: , cancel: "},
        {"installed", R"({"action":"IS_INSTALLED","package_name":"git"})",
         "action: IS_INSTALLED, packageName: git"},
        {"grant", R"({"action":"GET_PERMISSION_GRANT_TYPE","permission_name":"CAMERA"})",
         "aciton: GET_PERMISSION_GRANT_TYPE, permissionName: CAMERA"},
        {"request", R"({"action":"REQUEST_PERMISSIONS","permissions":["CAMERA","MIC"]})",
         "action: REQUEST_PERMISSIONS, permissions: [CAMERA, MIC]"},
        {"request without list", R"({"action":"REQUEST_PERMISSIONS","permissions":[]})",
         "action: REQUEST_PERMISSIONS, "},
        {"keychain", R"({"action":"SET_KEYCHAIN_VALUE","value":"v"})",
         "action: SET_KEYCHAIN_VALUE, value: ****"},
        {"get shared", R"({"action":"GET_SHARED_VALUE","key":"b_k"})",
         "action: GET_SHARED_VALUE, key: b_k"},
        {"set shared", R"({"action":"SET_SHARED_VALUE","key":"b_k","value":"v"})",
         "action: SET_SHARED_VALUE, key: b_k, value: ****"},
        {"login",
         R"({"action":"LOGIN_APPLE_ACCOUNT","profile_scope":"ASAuthorizationScopeFullName"})",
         "action: LOGIN_APPLE_ACCOUNT, profileScope: ASAuthorizationScopeFullName"},
        {"reserved word", R"({"action":"SET_RESERVED_WORD","word_key":"{n}","word_value":"Kim"})",
         "action: SET_RESERVED_WORD, word_key: {n}, word_value: Kim"},
    };
    // This has to be an ASSERT: the loop below is bounded by cases alone, so with a shorter
    // expected table it would read past that table's end.
    ASSERT_EQ(std::size(cases), std::size(expected));
    for (size_t i = 0; i < std::size(cases); ++i) {
        // The failure message takes its name from the expected row. The names of the two tables
        // are not compared with each other, so a misplaced row shows up as a text mismatch.
        EXPECT_EQ(cases[i].json, expected[i].json) << expected[i].name;
        EXPECT_EQ(cases[i].text, expected[i].text) << expected[i].name;
    }
}

// Checks the two ways to wrap a request: one built from an action alone, and one built from a
// typed record, whose action and JSON are passed on as they are.
TEST(NativeRequestTest, CallsCarryTheRecordsActionAndJson) {
    TvlNativeCallSimple simple(ETvlNativeAction::GET_LANGUAGE);
    EXPECT_EQ(simple.GetAction(), "GET_LANGUAGE");
    EXPECT_EQ(simple.GetParamString(), R"({"action":"GET_LANGUAGE"})");

    // A call built without a record must still answer GetAction, giving an empty text instead of
    // reading an absent optional.
    TvlNativeCall<TvlNativeCallData_IsInstalled> absent(std::nullopt);
    EXPECT_EQ(absent.GetAction(), "");
    auto record = Record<TvlNativeCallData_IsInstalled>(ETvlNativeAction::IS_INSTALLED);
    TvlNativeCall<TvlNativeCallData_IsInstalled> call(record);
    EXPECT_EQ(call.GetAction(), "IS_INSTALLED");
    // Compared with the record's own ToJson instead of a literal, so this checks only that the
    // call passes the JSON through. The JSON's content is pinned by the serialisation test above.
    EXPECT_EQ(call.GetParamString(), record.ToJson());
}

TEST(NativeResultTest, EnvelopeSuccessIsDecidedByTheErrorCodeAlone) {
    struct Case {
        std::string text;
        bool hasError;
        int code;
        std::string msg, form;
    };
    // The first two rows set the error flag against the code: true with code 0 counts as success,
    // false with code 7 as failure. The others leave the flag out. The marker "empty" and a null
    // message both read as "", a missing code reads as 0, and the unknown key "extra" is skipped.
    const Case cases[] = {
        {R"({"action":"GET_LANGUAGE","error":true,"error_code":0,"error_msg":"empty","data":{}})",
         false, 0, "", "action: GET_LANGUAGE, hasError: False, errorCode: 0, errorMsg: "},
        {R"({"action":"GET_LANGUAGE","error":false,"error_code":7,"error_msg":"boom"})", true, 7,
         "boom", "action: GET_LANGUAGE, hasError: True, errorCode: 7, errorMsg: boom"},
        {R"({"action":"X","error_code":7,"error_msg":""})", true, 7, "",
         "action: X, hasError: True, errorCode: 7, errorMsg: "},
        {R"({"action":"X","extra":[1,2],"error_msg":null})", false, 0, "",
         "action: X, hasError: False, errorCode: 0, errorMsg: "},
    };
    for (const auto& c : cases) {
        // A new record per row, so no code or message from the previous row can stand in for a
        // field this row leaves out.
        TvlNativeResult_Base r;
        // Read reports whether the message could be understood, not whether the operation worked:
        // it is true for the rows with code 7 as well, where HasError is also true.
        EXPECT_TRUE(r.Read(c.text)) << c.text;
        EXPECT_EQ(r.HasError(), c.hasError) << c.text;
        EXPECT_EQ(r.ErrorCode(), c.code) << c.text;
        EXPECT_EQ(r.ErrorMsg(), c.msg) << c.text;
        EXPECT_EQ(r.ToString(), c.form) << c.text;
    }
}

TEST(NativeResultTest, UnreadableMessagesBecomeFailedResultsWithDefaults) {
    // The rows cover text that is not JSON, a top level that is not an object, a code or button
    // sent as a string, a data block that is an array, a code of 4294967296 (2 to the 32nd, too
    // large for a 32-bit int) and a fractional button index.
    const std::string cases[] = {
        "not json at all",
        "[1,2,3]",
        R"({"action":"SHOW_ALERT","error_code":"0","data":{"button":0}})",
        R"({"action":"SHOW_ALERT","error_code":0,"data":{"button":"0"}})",
        R"({"action":"SHOW_ALERT","error_code":0,"data":[0]})",
        R"({"action":"SHOW_ALERT","error_code":4294967296,"data":{}})",
        R"({"action":"SHOW_ALERT","error_code":0,"data":{"button":1.5}})",
    };
    for (const auto& text : cases) {
        std::string problem;
        // ReadAs hands back a usable object even when reading fails, so callers can look at the
        // error code without a null check first. The reason for the failure goes to the optional
        // problem text.
        auto r = TvlNativeResult_Base::ReadAs<TvlNativeResult_ShowAlert>(text, &problem);
        EXPECT_FALSE(problem.empty()) << text;
        EXPECT_EQ(r->ErrorCode(), TvlNativeResult_Base::UNREADABLE_MESSAGE) << text;
        EXPECT_NE(r->ErrorMsg(), "") << text;
        // A failed read must leave no half-read data. In the row with error_code "0" the data
        // holds a valid button 0, yet the index stays at its default of -1, so the message cannot
        // pass for a press of the first button.
        EXPECT_EQ(r->ButtonIndex(), -1) << text;
    }
}

// Reads one message through four record types. Each picks its own key out of the data block and
// ignores the keys meant for the others, so a single row can check all four.
TEST(NativeResultTest, ValueRecordsReadTheirDataOrKeepDefaults) {
    struct Case {
        std::string data;
        int button, size;
        bool installed;
        std::string pushId;
    };
    // The defaults are -1 for the button, 0 for the size, false for installed and "" for the push
    // id. Button 0 is a real answer, so absence needs a value of its own, and a null button counts
    // as absent. The push id "empty" is a marker that reads as "".
    const Case cases[] = {
        {"{}", -1, 0, false, ""},
        {R"({"button":0,"size":2048,"installed":true,"registration_id":"abc"})", 0, 2048, true,
         "abc"},
        {R"({"button":1,"registration_id":"empty"})", 1, 0, false, ""},
        {R"({"button":null,"registration_id":""})", -1, 0, false, ""},
    };
    for (const auto& c : cases) {
        // Envelope pastes the data text into the message unquoted, so each data entry in the table
        // has to be a complete JSON value.
        const std::string text = Envelope("X", 0, c.data);
        EXPECT_EQ(TvlNativeResult_Base::ReadAs<TvlNativeResult_ShowAlert>(text)->ButtonIndex(),
                  c.button)
            << c.data;
        EXPECT_EQ(TvlNativeResult_Base::ReadAs<TvlNativeResult_FreeStorageSize>(text)->Size(),
                  c.size)
            << c.data;
        EXPECT_EQ(TvlNativeResult_Base::ReadAs<TvlNativeResult_Installed>(text)->IsInstalled(),
                  c.installed)
            << c.data;
        EXPECT_EQ(TvlNativeResult_Base::ReadAs<TvlNativeResult_PushId>(text)->PushId(), c.pushId)
            << c.data;
    }
    // No data block at all.
    const std::string bare = R"({"action":"X","error_code":0})";
    EXPECT_EQ(TvlNativeResult_Base::ReadAs<TvlNativeResult_ShowAlert>(bare)->ButtonIndex(), -1);
    EXPECT_FALSE(TvlNativeResult_Base::ReadAs<TvlNativeResult_Installed>(bare)->IsInstalled());
}

TEST(NativeResultTest, GrantTypesOutsideTheEnumerationReadAsDenied) {
    // Only 0, 1 and 2 map to the three other grant types. A missing status, -1, and values outside
    // the range such as 5 and -2 give DENIED, so an unknown number is never cast into an
    // enumerator that does not exist.
    const std::pair<std::string, EPG> single[] = {
        {"{}", EPG::DENIED},
        {R"({"status":-1})", EPG::DENIED},
        {R"({"status":0})", EPG::GRANTED},
        {R"({"status":1})", EPG::NEED_EXPLANATION},
        {R"({"status":2})", EPG::NOT_NEED_EXPLANATION},
        {R"({"status":5})", EPG::DENIED},
        {R"({"status":-2})", EPG::DENIED},
    };
    for (const auto& [data, grant] : single)
        EXPECT_EQ(TvlNativeResult_Base::ReadAs<TvlNativeResult_PermissionGrantType>(
                      Envelope("X", 0, data))
                      ->GrantType(),
                  grant)
            << data;
    // The default also has to hold without any data block, not just for an empty one.
    EXPECT_EQ(TvlNativeResult_Base::ReadAs<TvlNativeResult_PermissionGrantType>(R"({"action":"X"})")
                  ->GrantType(),
              EPG::DENIED);

    using Grants = std::optional<std::vector<EPG>>;
    // Unknown statuses are replaced one by one, so positions are kept: 0, 9, 2 gives GRANTED,
    // DENIED, NOT_NEED_EXPLANATION and the third answer still belongs to the third permission. An
    // empty result list reads the same as a missing one, as no list at all.
    const std::pair<std::string, Grants> lists[] = {
        {R"({"result":[{"status":0},{"status":9},{"status":2}]})",
         std::vector<EPG>{EPG::GRANTED, EPG::DENIED, EPG::NOT_NEED_EXPLANATION}},
        {R"({"result":[{}]})", std::vector<EPG>{EPG::GRANTED}},  // a missing status reads 0
        {R"({"result":[]})", std::nullopt},
        {"{}", std::nullopt},
    };
    for (const auto& [data, grants] : lists)
        EXPECT_EQ(
            TvlNativeResult_Base::ReadAs<TvlNativeResult_RequestPermissions>(Envelope("X", 0, data))
                ->GrantTypes(),
            grants)
            << data;
}

// Unlike the request result above, this record tells an empty list from a missing one:
// "permissions":[] gives a present list with no names, and leaving out the key or the whole data
// block gives nullopt.
TEST(NativeResultTest, UngrantedPermissionListsAreAbsentUnlessSent) {
    using Names = std::optional<std::vector<std::string>>;
    const std::pair<std::string, Names> cases[] = {
        {R"({"permissions":["CAMERA","MIC"]})", std::vector<std::string>{"CAMERA", "MIC"}},
        {R"({"permissions":[]})", std::vector<std::string>{}},
        {"{}", std::nullopt},
    };
    for (const auto& [data, names] : cases)
        EXPECT_EQ(TvlNativeResult_Base::ReadAs<TvlNativeResult_AllUngrantedPermissions>(
                      Envelope("X", 0, data))
                      ->Permissions(),
                  names)
            << data;
    EXPECT_EQ(
        TvlNativeResult_Base::ReadAs<TvlNativeResult_AllUngrantedPermissions>(R"({"action":"X"})")
            ->Permissions(),
        std::nullopt);
}

TEST(NativeResultTest, DeviceDataReadsEmptyMarkersAsEmptyAndChangesOnlyWithADataBlock) {
    // The carrier is sent as the marker "empty" and the timezone is left out. Both must read as
    // "", so users of the data need to test for only one kind of missing text.
    auto data = TvlNativeResult_Base::ReadAs<TvlNativeDeviceData>(Envelope(
        "INITIALIZE", 0,
        R"({"device_name":"Pixel","carrier":"empty","country":"KR","free_space_mb":512,"api_level":33,"uuid":"u"})"));
    EXPECT_EQ(data->DeviceName(), "Pixel");
    EXPECT_EQ(data->Carrier(), "");
    EXPECT_EQ(data->Country(), "KR");
    EXPECT_EQ(data->Timezone(), "");
    EXPECT_EQ(data->FreeSpaceMb(), 512);
    EXPECT_EQ(data->ApiLevel(), 33);
    // This record was read from a message with a data block, so later updates are kept: the free
    // space goes from 512 to 2048 and the download flag turns true.
    data->SetFreeSpaceMb(2048);
    data->InAppUpdateDownloaded();
    EXPECT_EQ(data->FreeSpaceMb(), 2048);
    EXPECT_TRUE(data->IsInAppUpdateDownloaded());

    // Without a data block the setters have nothing to write to. They must neither crash nor
    // create data, so the free space still reads 0 after being set to 2048 and the download flag
    // stays false.
    auto bare = TvlNativeResult_Base::ReadAs<TvlNativeDeviceData>(
        R"({"action":"INITIALIZE","error_code":0})");
    bare->SetFreeSpaceMb(2048);
    bare->InAppUpdateDownloaded();
    EXPECT_EQ(bare->FreeSpaceMb(), 0);
    EXPECT_FALSE(bare->IsInAppUpdateDownloaded());
    EXPECT_EQ(bare->Country(), "");
}

TEST(NativeResultTest, AppleAccountStatusAndLoginOutcome) {
    // A status number outside the enumeration, such as 9, and a missing status both become
    // Unknown. The extra id in the first row has no influence on the status.
    const std::pair<std::string, EAppleAccountStatus> statuses[] = {
        {R"({"status":1,"id":"me"})", EAppleAccountStatus::LoggedIn},
        {R"({"status":4})", EAppleAccountStatus::ImpossibleLogin},
        {R"({"status":9})", EAppleAccountStatus::Unknown},
        {"{}", EAppleAccountStatus::Unknown},
    };
    for (const auto& [data, status] : statuses)
        EXPECT_EQ(TvlNativeResult_Base::ReadAs<TvlNativeAppleAccountData>(Envelope("X", 0, data))
                      ->Status(),
                  status)
            << data;

    // Starts from a state with a detail message and an old id, so that the checks below can tell
    // replaced fields from fields that were merely left alone.
    auto account = TvlNativeResult_Base::ReadAs<TvlNativeAppleAccountData>(
        Envelope("INIT_APPLE_ACCOUNT", 0, R"({"status":2,"detail_msg":"none","id":"old"})"));
    auto ok = TvlNativeResult_Base::ReadAs<TvlNativeResult_LoginAppleAccount>(Envelope(
        "LOGIN_APPLE_ACCOUNT", 0, R"({"id":"id1","email":"empty","user_full_name":"Kim"})"));
    // The login answer carries no status, so LoggedIn follows from its error code 0. The old id
    // gives way to "id1", and the earlier detail "none" is cleared instead of staying next to a
    // successful login.
    account->Set(ok.get());
    EXPECT_EQ(account->Status(), EAppleAccountStatus::LoggedIn);
    EXPECT_EQ(account->Id(), "id1");
    EXPECT_EQ(account->Email(), "");
    EXPECT_EQ(account->UserFullName(), "Kim");
    EXPECT_EQ(account->StatusDetailMessage(), "");

    // This failed answer still carries an id and an email. With error code 3 neither may be taken
    // over, and the details of the earlier login must go as well.
    auto failed = TvlNativeResult_Base::ReadAs<TvlNativeResult_LoginAppleAccount>(
        Envelope("LOGIN_APPLE_ACCOUNT", 3, R"({"id":"id2","email":"e"})"));
    account->Set(failed.get());
    EXPECT_EQ(account->Status(), EAppleAccountStatus::ImpossibleLogin);
    // Joining the four texts checks them in one step: the result is empty only if each of them is.
    EXPECT_EQ(
        account->Id() + account->Email() + account->UserFullName() + account->StatusDetailMessage(),
        "");

    account->Set(nullptr);  // nothing to take: unchanged
    EXPECT_EQ(account->Status(), EAppleAccountStatus::ImpossibleLogin);
}

}  // namespace
