/*
 * Checks when the supervisor's password is asked for and what stops a save of the settings. The
 * first table hands ID and ceiling straight to AutorizacaoSupervisor with a scripted prompt; the
 * test after it goes through the station's ini file and the prompt set for the whole program. The
 * flag test ties an ID to its five boxes in both directions. The last table feeds values and boxes
 * to VerificaGravacaoConfiguracoes and compares the number, text and page of the failure.
 */
#include <gtest/gtest.h>

#include "platform/core/format.h"
#include "pos/settings/settings_store.h"
#include "pos/settings/supervisor_rules.h"
#include "settings_fixture.h"

using namespace tavil;
using namespace tavil::pos;
using platform::Currency;

namespace {

// A scripted prompt: counts the calls and answers `aceita`.
struct PedidoRoteirizado : IPedidoSenhaSupervisor
{
    int chamadas = 0;
    bool aceita = true;
    bool confirmaSenha() override
    {
        ++chamadas;
        return aceita;
    }
};

// A Qt message handler is a plain function pointer and carries no state, so the captured lines
// live in a static that handler and test both reach. It outlives each call, hence the clear before
// a capture.
QStringList &linhasLog()
{
    static QStringList l;
    return l;
}

void guardaLog(QtMsgType, const QMessageLogContext &, const QString &texto)
{
    linhasLog() << texto;
}

Currency pct(const char *texto)
{
    return platform::StrToCurr(QString::fromLatin1(texto));
}

} // namespace

TEST(AutorizacaoSupervisor, QuemPedeSenha)
{
    struct Caso
    {
        int id, teto, codigo;
        const char *percentual;
        bool pede;
    };
    // The ID is a sum of flags: 1 master switch, 2 documents, 4 every discount, 8 discounts above
    // the ceiling, 16 withdrawals. With ID 9 and ceiling 10, code 8 passes at 10 and asks at
    // 10,01, so the ceiling itself is still allowed. With ID 13, flag 4 makes 0,5 ask although it
    // lies under the ceiling. ID 40 has no bit 1, yet code 1 asks, because an ID out of range
    // counts as all flags.
    const Caso casos[] = {
        // ID 0: only code 0 asks.
        {0, 0, 0, "0", true},
        {0, 0, 1, "0", false},
        {0, 0, 2, "0", false},
        {0, 0, 8, "50", false},
        {0, 0, 16, "0", false},
        // ID 9 (1 + 8), ceiling 10.
        {9, 10, 8, "10", false},
        {9, 10, 8, "10,01", true},
        {9, 10, 2, "0", false},
        {9, 10, 1, "0", true},
        // ID 13 (1 + 4 + 8): every discount.
        {13, 10, 8, "0,5", true},
        {13, 10, 8, "90", true},
        // ID 17 (1 + 16).
        {17, 0, 16, "0", true},
        {17, 0, 1, "0", true},
        {17, 0, 8, "30", false},
        {17, 0, 2, "0", false},
        // ID 3 (1 + 2).
        {3, 0, 2, "0", true},
        // Outside what the window writes: every flag on.
        {-1, 0, 0, "0", true},
        {-1, 0, 1, "0", true},
        {-1, 0, 2, "0", true},
        {-1, 0, 8, "0", true},
        {-1, 0, 16, "0", true},
        {40, 0, 1, "0", true},
        {40, 0, 8, "0,01", true},
        {40, 0, 16, "0", true},
    };
    for (const Caso &c : casos) {
        for (const bool aceita : {true, false}) {
            PedidoRoteirizado pedido;
            pedido.aceita = aceita;
            linhasLog().clear();
            // Installed just around the call and put back before the checks, so messages from
            // elsewhere stay out of the count.
            const QtMessageHandler anterior = qInstallMessageHandler(guardaLog);
            const bool r = AutorizacaoSupervisor(c.codigo, pct(c.percentual), c.id, c.teto, pedido);
            qInstallMessageHandler(anterior);
            // An ID the window never writes is logged.
            EXPECT_EQ(linhasLog().size(), IdSupervisorValido(c.id) ? 0 : 1) << c.id;
            // The size check above does not stop the test, so the list may be empty here and entry
            // 0 must not be read blindly.
            if (!IdSupervisorValido(c.id) && !linhasLog().isEmpty())
                EXPECT_TRUE(linhasLog()[0].contains(QString::number(c.id))) << linhasLog()[0].toStdString();
            EXPECT_EQ(pedido.chamadas, c.pede ? 1 : 0) << c.id << " " << c.codigo << " " << c.percentual;
            // No question means permission; otherwise the prompt's answer is the result. For ID 9
            // at 10,01 percent that is true on the first pass and false on the second, at 10
            // percent true on both.
            EXPECT_EQ(r, !c.pede || aceita) << c.id << " " << c.codigo;
        }
    }
}

TEST(AutorizacaoSupervisor, LeOArquivoDaEstacaoEUsaOPedidoDoPrograma)
{
    using namespace configuracoes_teste;
    PastaLocalTeste::pasta();
    PastaLocalTeste::limpa();
    // Shared ownership lets the test go on reading the count and changing the answer after the
    // prompt is handed over.
    auto pedido = std::make_shared<PedidoRoteirizado>();
    DefinePedidoSenhaSupervisor(pedido);
    // An absent file means 0: only code 0 asks.
    EXPECT_TRUE(AutorizacaoSupervisor(OperacaoCancelamento));
    EXPECT_EQ(pedido->chamadas, 0);
    // Written after a first call has already run: a setting kept from that call would still be ID
    // 0, and the 10,01 check below would fail.
    escreve(ArquivoIniEstacao(), "[SUPERVISOR]\r\nID=9\r\nTeto=10\r\n");
    EXPECT_TRUE(AutorizacaoSupervisor(OperacaoDesconto, pct("10")));
    EXPECT_EQ(pedido->chamadas, 0);
    pedido->aceita = false;
    EXPECT_FALSE(AutorizacaoSupervisor(OperacaoDesconto, pct("10,01")));
    EXPECT_EQ(pedido->chamadas, 1);
    // Without a prompt an operation that asks is refused.
    DefinePedidoSenhaSupervisor(nullptr);
    // The file still holds ID=9, so the master switch is on and this operation asks. Removing the
    // prompt also keeps this test's object out of later tests.
    EXPECT_FALSE(AutorizacaoSupervisor(OperacaoGeral));
    PastaLocalTeste::limpa();
}

// The braces list the flags in the order 1, 2, 4, 8, 16. So 3 sets the first two, and 27 = 1 + 2 +
// 8 + 16 sets all but the third.
TEST(FlagsSupervisor, DecodificaECodifica)
{
    const TFlagsSupervisor tres = DecodificaIdSupervisor(3);
    EXPECT_EQ(tres, (TFlagsSupervisor{true, true, false, false, false}));
    EXPECT_EQ(CodificaIdSupervisor(tres), 3);
    EXPECT_EQ(DecodificaIdSupervisor(27), (TFlagsSupervisor{true, true, false, true, true}));
    for (int id : {0, 1})
        EXPECT_EQ(CodificaIdSupervisor(DecodificaIdSupervisor(id)), id);
    // Steps through the odd IDs because bit 1 is the master switch: without it the encoder gives
    // 0, so an even ID above 0 cannot come back from a round trip.
    for (int id = 1; id <= 31; id += 2)
        EXPECT_EQ(CodificaIdSupervisor(DecodificaIdSupervisor(id)), id) << id;
    // Dependent boxes without the master switch are not written.
    EXPECT_EQ(CodificaIdSupervisor({false, true, true, true, true}), 0);
    EXPECT_EQ(DecodificaIdSupervisor(-1), (TFlagsSupervisor{true, true, true, true, true}));
    EXPECT_EQ(DecodificaIdSupervisor(40), (TFlagsSupervisor{true, true, true, true, true}));
}

TEST(VerificacaoGravacao, CadaVerificacaoComSeuTexto)
{
    struct Caso
    {
        const char *nome;
        QList<QPair<QString, QString>> valores;
        TFlagsSupervisor caixas;
        int numero; // 0: passes
        const char *inicio;
        const char *pagina;
    };
    const auto S = QStringLiteral("S");
    // Rows that leave out NFCE_AMBIENTE get past check 1, so an absent environment does not demand
    // a series, while a series of one blank counts as empty. Item cancellation alone passes
    // without the master switch; contingency and sale withdrawal do not.
    const Caso casos[] = {
        {"série vazia em produção",
         {{"NFCE_AMBIENTE", "1"}},
         {},
         1,
         "Para NFC-e em produção é necessário informar a série.",
         "PANELCONFIGNFCE"},
        {"série vazia em homologação",
         {{"NFCE_AMBIENTE", "2"}, {"NFCE_SERIE_PRODUCAO", " "}},
         {},
         1,
         "Para NFC-e em produção",
         "PANELCONFIGNFCE"},
        {"série informada", {{"NFCE_AMBIENTE", "1"}, {"NFCE_SERIE_PRODUCAO", "1"}}, {}, 0, "", ""},
        {"relatório sem fechamento cego",
         {{"NFCE_IMPRIMIR_CAIXA_CEGAS", S}},
         {},
         2,
         "A opção Imprimir Relatório e Mostrar valores na aba Supervisor",
         "PANELSUPERVISOR"},
        {"mostrar valores sem fechamento cego",
         {{"NFCE_MOSTRAR_CAIXA_CEGAS", S}},
         {},
         2,
         "A opção Imprimir",
         "PANELSUPERVISOR"},
        {"relatório com fechamento cego",
         {{"NFCE_IMPRIMIR_CAIXA_CEGAS", S}, {"NFCE_FECHAMENTO_CAIXA_CEGAS", S}},
         {},
         0,
         "",
         ""},
        {"documentos sem a chave geral",
         {},
         {false, true, false, false, false},
         3,
         "A opção \"Solicitar senha de supervisor/gerente\" está desmarcada",
         "PANELSUPERVISOR"},
        {"sangria sem a chave geral",
         {},
         {false, false, false, false, true},
         3,
         "A opção \"Solicitar",
         "PANELSUPERVISOR"},
        {"contingência sem a chave geral",
         {{"NFCE_SENHA_CONTINGENCIA", S}},
         {},
         3,
         "A opção \"Solicitar",
         "PANELSUPERVISOR"},
        {"desistência sem a chave geral",
         {{"NFCE_SENHA_DESISTENCIA_VENDA", S}},
         {},
         3,
         "A opção \"Solicitar",
         "PANELSUPERVISOR"},
        {"só cancelamento de itens", {{"NFCE_SENHA_CANCELAMENTO_ITEM", S}}, {}, 0, "", ""},
        {"dependentes com a chave geral",
         {{"NFCE_SENHA_TROCAR_CAIXA", S}},
         {true, true, true, false, true},
         0,
         "",
         ""},
        {"SAT em outro computador sem porta",
         {{"CAIXA/TIPOCFE", "SAT"}, {"SAT/LOCAL", "N"}, {"SAT/SERVERIP", "10.0.0.2"}},
         {},
         4,
         "Para utilizar o SAT conectado em outro computador deve ser informado o IP e a porta do servidor",
         "PANELCONFIGSAT"},
        {"SAT em outro computador sem endereço",
         {{"CAIXA/TIPOCFE", "SAT"}, {"SAT/LOCAL", "N"}, {"SAT/SERVERPORTA", "5000"}},
         {},
         4,
         "Para utilizar o SAT",
         "PANELCONFIGSAT"},
        {"SAT local", {{"CAIXA/TIPOCFE", "SAT"}, {"SAT/LOCAL", "S"}}, {}, 0, "", ""},
        {"fechamento obrigatório sem horário",
         {{"NFCE_FECHAR_CAIXA_OBRIGAR", S}, {"NFCE_FECHAR_CAIXA_HORARIO", "  :  "}},
         {},
         5,
         "Informe um horário para fechamento obrigatório do caixa do dia anterior!",
         "PANELSUPERVISOR"},
        {"fechamento obrigatório com horário inválido",
         {{"NFCE_FECHAR_CAIXA_OBRIGAR", S}, {"NFCE_FECHAR_CAIXA_HORARIO", "25:61"}},
         {},
         5,
         "Informe um horário válido para fechamento obrigatório do caixa do dia anterior!",
         "PANELSUPERVISOR"},
        {"fechamento obrigatório às 22:30",
         {{"NFCE_FECHAR_CAIXA_OBRIGAR", S}, {"NFCE_FECHAR_CAIXA_HORARIO", "22:30"}},
         {},
         0,
         "",
         ""},
        {"comando da gaveta sem porta",
         {{"GAVETA/NFCE_GAVETA_USAR_COMANDO", "1"}},
         {},
         6,
         "Para utilizar o comando de abrir gaveta, selecione a porta da impressora.",
         "PANELGAVETA"},
        {"comando da gaveta com porta",
         {{"GAVETA/NFCE_GAVETA_USAR_COMANDO", "1"}, {"GAVETA/NFCE_PORTA_IMPRESSORA", "/dev/usb/lp0"}},
         {},
         0,
         "",
         ""},
    };
    for (const Caso &c : casos) {
        TValoresConfiguracao v;
        for (const auto &[id, valor] : c.valores)
            v.define(id, valor);
        const auto falha = VerificaGravacaoConfiguracoes(v, c.caixas);
        if (c.numero == 0) {
            EXPECT_FALSE(falha.has_value()) << c.nome;
            continue;
        }
        // Has to be the fatal form, since the lines below dereference the optional. A failure here
        // ends the test, and the rows after it are not tried.
        ASSERT_TRUE(falha.has_value()) << c.nome;
        EXPECT_EQ(falha->numero, c.numero) << c.nome;
        EXPECT_TRUE(falha->mensagem.startsWith(QString::fromUtf8(c.inicio))) << c.nome;
        EXPECT_EQ(falha->pagina, QString::fromUtf8(c.pagina)) << c.nome;
    }
}
