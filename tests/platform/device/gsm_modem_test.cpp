#include "platform/device/gsm_modem.h"

#include <gtest/gtest.h>

#include "standins/gsm_modem_standin.h"

using namespace tavil::platform::device;
using tavil::test::GsmModemStandIn;

namespace {

TEST(ModemGSM, SendsInTextModeAndAnswersEachKindOfReply)
{
    const struct
    {
        GsmModemStandIn::Modo modo;
        int resultado;
    } casos[] = {{GsmModemStandIn::Modo::Aceita, kModemOK},
                 {GsmModemStandIn::Modo::Erro, kModemErro},
                 {GsmModemStandIn::Modo::Silencio, kModemSemResposta},
                 {GsmModemStandIn::Modo::Ilegivel, kModemIlegivel}};
    for (const auto &c : casos) {
        GsmModemStandIn modem(c.modo);
        ASSERT_TRUE(modem.isOpen());
        TModemGSM m(modem.devicePath(), 115200, 300);
        // The expected values below show the cleaning: the number keeps only its digits,
        // 5549999998888, and the text loses \x1a and \x1b but keeps its line break.
        EXPECT_EQ(m.EnviaSMS("55 49 99999-8888", "Pague em dia\x1a\x1b\nobrigado"), c.resultado)
            << int(c.modo);
        // In these two modes the text reaches the modem, so even a refused message is recorded
        // once.
        if (c.modo == GsmModemStandIn::Modo::Aceita || c.modo == GsmModemStandIn::Modo::Erro) {
            EXPECT_EQ(modem.comandos(), (std::vector<QByteArray>{"AT+CMGF=1", "AT+CMGS=\"5549999998888\""}));
            ASSERT_EQ(modem.mensagens().size(), 1u);
            EXPECT_EQ(modem.mensagens().front().numero, "5549999998888");
            EXPECT_EQ(modem.mensagens().front().texto, "Pague em dia\nobrigado"); // no Ctrl-Z or ESC inside
        } else {
            EXPECT_TRUE(modem.mensagens().empty());
        }
    }
}

TEST(ModemGSM, AnswersAtAndReinitialises)
{
    GsmModemStandIn modem;
    TModemGSM m(modem.devicePath(), 9600, 300);
    EXPECT_EQ(m.Responde(), kModemOK);
    EXPECT_EQ(m.Inicializa(), kModemOK);
    EXPECT_EQ(modem.comandos(), (std::vector<QByteArray>{"AT", "ATZ", "ATE0", "AT+CMGF=1"}));

    TModemGSM semPorta(QStringLiteral("/dev/pts/nao-existe-999"), 9600, 100);
    EXPECT_EQ(semPorta.Responde(), kModemSemResposta);
    TModemGSM fila(QStringLiteral("fila_cups"), 9600, 100); // not a serial port
    EXPECT_EQ(fila.Responde(), kModemSemResposta);
}

} // namespace
