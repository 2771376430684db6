/*
 * Drives the TEF component through whole payments, restarts and refusals against a scripted fiscal
 * printer and a scripted payment client that exchanges request and answer files with it. Most
 * tests build an AmbienteTEF, put a Componente on it, set the printer's state and subtotal, queue
 * answers in the client's roteiro and then call the component. The outcome is read from the host's
 * log of commands and messages, the client's diario of confirmations and undos, the files left in
 * the backup folder and the pending answers. Printer state and backups must be in place before
 * Inicializar, which acts on both. Texts are compared literally, so wording and order count.
 */
#include <QFile>
#include <QRegularExpression>

#include <gtest/gtest.h>

#include "platform/core/format.h"
#include "shared/payments/tef/tef_componente.h"
#include "tef_ambiente.h"

using namespace tavil;
using namespace tavil::shared::tef;
using tavil::test::AmbienteTEF;
using tavil::test::TEFClientStandin;

namespace {

// A host that plays a fiscal printer: its state letter, the sale's subtotal and what was paid, and a log
// of every command and message.
struct HostECF
{
    // The letter handed back for ineEstadoECF. Tests set the starting state, and the command
    // handlers then move it on, so the component sees the effect of its own commands at its next
    // query.
    QString estado = QStringLiteral("L");
    // The subtotal stays as the test set it while pago grows with each payment. The printer
    // reports the difference: 25 with 25 paid leaves 0.
    Currency subtotal, pago;
    QStringList log;
    std::deque<int> respostas; // answers of the opmYesNo questions (then mrYes)
    int falhasImpressao = 0;   // ECFImprimeVia failures still to give

    // The handlers capture this, so the host must stay alive and at the same address for as long
    // as tef may call them. A test that needs another behaviour replaces a single handler after
    // this call.
    void Instala(TFscTEFD &tef)
    {
        tef.OnExibeMsg = [this](TFscTEFDOperacaoMensagem op, const QString &m, int &r) {
            log << QStringLiteral("MSG %1 %2").arg(QLatin1String(NomeOperacaoMensagem(op)), m);
            if (op == opmYesNo) {
                // An empty queue means yes, which is how the test with a failed print gets its
                // reprint without queuing an answer.
                r = respostas.empty() ? mrYes : respostas.front();
                if (!respostas.empty())
                    respostas.pop_front();
            } else
                r = mrOk;
        };
        tef.OnComandaECF = [this](TFscTEFDOperacaoECF op, TFscTEFDResp &, int &r) {
            log << QLatin1String(NomeOperacaoECF(op));
            // The state after each command: G inside a managerial report, L once a report or
            // coupon is closed or cancelled, P after the subtotal. Other commands, such as
            // opePulaLinhas, leave it alone.
            switch (op) {
            case opeAbreGerencial:
                estado = QStringLiteral("G");
                break;
            case opeFechaGerencial:
            case opeFechaVinculado:
            case opeCancelaCupom:
            case opeFechaCupom:
                estado = QStringLiteral("L");
                break;
            case opeSubTotalizaCupom:
                estado = QStringLiteral("P");
                break;
            default:
                break;
            }
            // Here r carries the outcome: 1 is success, 0 makes the component raise an execution
            // error, and an r left untouched is reported as an operation not handled.
            // RespostasDaImpressora checks the last two.
            r = 1;
        };
        tef.OnComandaECFPagamento = [this](const QString &indice, Currency valor, int &r) {
            log << QStringLiteral("PAGAMENTO %1 %2").arg(indice).arg(platform::CurrToStr(valor));
            pago += valor;
            r = 1;
        };
        tef.OnComandaECFAbreVinculado = [this](const QString &coo, const QString &indice, Currency valor,
                                               int &r) {
            log << QStringLiteral("ABREVINCULADO %1 %2 %3").arg(coo, indice).arg(platform::CurrToStr(valor));
            // Opening a linked receipt does not pass through OnComandaECF, so its state change has
            // to be made here. opeFechaVinculado brings it back to L.
            estado = QStringLiteral("C");
            r = 1;
        };
        tef.OnComandaECFImprimeVia = [this](TFscTEFDTipoRelatorio tipo, int via, const QStringList &linhas,
                                            int &r) {
            // A failed copy returns before it is logged, so the expected logs hold just the copies
            // that came out.
            if (falhasImpressao > 0) {
                --falhasImpressao;
                r = 0;
                return;
            }
            // The first line is enough to tell receipts apart. value(0) gives an empty string for
            // an empty list, where indexing would be out of range.
            log << QStringLiteral("VIA %1 %2 %3")
                       .arg(QLatin1String(NomeTipoRelatorio(tipo)))
                       .arg(via)
                       .arg(linhas.value(0));
            r = 1;
        };
        // Any query other than the state or the subtotal is answered with the amount paid so far.
        tef.OnInfoECF = [this](TFscTEFDInfoECF op, QString &r) {
            if (op == ineEstadoECF)
                r = estado;
            else if (op == ineSubTotal)
                r = (subtotal - pago).toPlainString();
            else
                r = pago.toPlainString();
        };
    }
    // Keeps the log's order, so last() is the latest message. Another prefix, such as "PAGAMENTO",
    // picks out commands instead.
    QStringList Mensagens(const QString &prefixo = QStringLiteral("MSG ")) const
    {
        QStringList r;
        for (const QString &l : log)
            if (l.startsWith(prefixo))
                r << l;
        return r;
    }
};

// The component wired to one environment: simulated clock, exchange files, backup folder and
// printer. It keeps a reference to the environment, which must outlive it.
struct Componente
{
    explicit Componente(AmbienteTEF &amb) : amb(amb)
    {
        // The clock is set on the class, not on this object, so it is shared by every TFscTEFD.
        // Two Componente objects must therefore not overlap, since the first one destroyed would
        // take the clock from the other.
        shared::tef::TFscTEFD::DefineRelogio([&amb] { return amb.relogioMs; });
        // The client must use the same file names as the component's paths below, or neither side
        // finds what the other wrote.
        amb.cliente->nomeRequisicao = QStringLiteral("intpos.001");
        amb.cliente->nomeStatus = QStringLiteral("intpos.sts");
        TFscTEFDClass *dial = tef.TEFDial();
        dial->SetArqReq(amb.req + QStringLiteral("intpos.001"));
        dial->SetArqTemp(amb.req + QStringLiteral("intpos.tmp"));
        dial->SetArqResp(amb.resp + QStringLiteral("intpos.001"));
        dial->SetArqSTS(amb.resp + QStringLiteral("intpos.sts"));
        // The component hands this path back without its final slash, so tests add "/" before a
        // file name. It has to be set before Inicializar, after which a change is refused.
        tef.SetPathBackup(amb.pasta + QStringLiteral("/backup/"));
        // Nothing is launched: the program is noted and reported as started. The number of entries
        // tells how often the component tried to start the client.
        tef.IniciaPrograma = [this](const QString &p) {
            programas << p;
            return true;
        };
        host.Instala(tef);
    }
    // The clock's lambda refers to the environment, so it is taken out before the environment can
    // go away.
    ~Componente() { shared::tef::TFscTEFD::DefineRelogio({}); }
    // Names come sorted, so lists can be compared directly. A folder that does not exist gives an
    // empty list, the same as one with no backups.
    QStringList Backups() const { return QDir(amb.pasta + QStringLiteral("/backup")).entryList(QDir::Files); }

    AmbienteTEF &amb;
    TFscTEFD tef;
    HostECF host;
    QStringList programas;
};

// Writes a backup as if an earlier run had left it. The NSU feeds two fields: "11" gives 012-000 =
// 11 and 027-000 = F11, which come back in the diario as "CNF;REDE;11;F11". The flag in 899-001
// decides how the next start treats it, and the 999-999 trailer is needed for the file to be
// accepted at all.
void GravaBackup(const QString &arquivo, const QString &nsu, bool confirmado,
                 const QString &header = QStringLiteral("CRT"))
{
    TFscTEFArquivo a;
    a.AdicionaLinhas({QStringLiteral("000-000 = ") + header, QStringLiteral("001-000 = 50"),
                      QStringLiteral("003-000 = 1000"), QStringLiteral("009-000 = 0"),
                      QStringLiteral("010-000 = REDE"), QStringLiteral("012-000 = ") + nsu,
                      QStringLiteral("027-000 = F") + nsu, QStringLiteral("028-000 = 1"),
                      QStringLiteral("029-001 = \"X\""),
                      QStringLiteral("899-001 = ") + (confirmado ? "S" : "N"), QStringLiteral("899-002 = 01"),
                      QStringLiteral("899-003 = 1"), QStringLiteral("999-999 = 0")});
    // Tests call this before the component is initialised, when the backup folder may not exist
    // yet.
    QDir().mkpath(QFileInfo(arquivo).absolutePath());
    a.GravarArquivo(arquivo);
}

// Turns the component's exception into its text, so a refusal can be compared like any value. An
// empty result means nothing was thrown, which makes a missing refusal fail the comparison.
// Exceptions of other types pass through and fail the test.
template <typename F> QString Erro(F &&f)
{
    try {
        f();
    } catch (const EFscTEFErro &e) {
        return e.mensagem();
    }
    return QString();
}

} // namespace

// One component goes through every step, so the order matters: the refusal for a missing
// OnExibeMsg has to come before the host is installed, and the pending answer is added just before
// the setting it blocks.
TEST(TEFComponente, PadroesERecusas)
{
    TFscTEFD tef;
    EXPECT_EQ(tef.GPAtual(), gpPayGo);
    EXPECT_EQ(tef.NumVias(), 2);
    EXPECT_EQ(tef.EsperaSTS(), 7);
    EXPECT_EQ(tef.EsperaSleep(), 250);
    EXPECT_TRUE(tef.PathBackup().endsWith(QLatin1String("/TEF")));
    EXPECT_EQ(tef.Gestores().size(), 22u);
    // Pins the positions in the list as well as its size, so a kind inserted in the middle shows
    // up here.
    EXPECT_EQ(tef.Gestores()[2]->Tipo(), gpTefDial);
    EXPECT_EQ(tef.Gestores()[6]->Tipo(), gpCliSiTef);
    EXPECT_EQ(tef.TEFDial()->ArqReq(), QStringLiteral("/TEF_DIAL/req/intpos.001"));
    EXPECT_EQ(tef.TEFDial()->ArqSTS(), QStringLiteral("/TEF_DIAL/resp/intpos.sts"));
    EXPECT_EQ(tef.TEFDial()->ArqTemp(), QStringLiteral("/TEF_DIAL/req/intpos.tmp"));
    EXPECT_EQ(tef.TEFDial()->ArqResp(), QStringLiteral("/TEF_DIAL/resp/intpos.001"));
    EXPECT_EQ(tef.TEFDial()->GPExeName(), QStringLiteral("/TEF_DIAL/tef_dial"));
    // the exchange files and the client's program are kept trimmed
    tef.TEFDial()->SetArqReq(QStringLiteral("  /tef/req/intpos.001 "));
    tef.TEFDial()->SetArqTemp(QStringLiteral(" /tef/req/intpos.tmp"));
    tef.TEFDial()->SetArqSTS(QStringLiteral("/tef/resp/intpos.sts  "));
    tef.TEFDial()->SetArqResp(QStringLiteral("\t/tef/resp/intpos.001"));
    tef.TEFDial()->SetGPExeName(QStringLiteral(" /tef/tef_dial "));
    // The paths read from tef itself are those of the current gestor, so TEF_DIAL has to be chosen
    // before they are compared.
    tef.SetGPAtual(gpTefDial);
    EXPECT_EQ((QStringList{tef.ArqReq(), tef.ArqTemp(), tef.ArqSTS(), tef.ArqResp(), tef.GPExeName()}),
              (QStringList{"/tef/req/intpos.001", "/tef/req/intpos.tmp", "/tef/resp/intpos.sts",
                           "/tef/resp/intpos.001", "/tef/tef_dial"}));
    // The PIN pad case below expects the class name TFscTEFDClass. With TEF_DIAL current the
    // message names TFscTEFDDial, as the administrative test shows.
    tef.SetGPAtual(gpPayGo);

    struct Caso
    {
        const char *nome;
        std::function<void()> acao;
        QString erro;
    };
    const std::vector<Caso> casos = {
        {"EsperaSleep 5", [&] { tef.SetEsperaSleep(5); },
         QStringLiteral("Valor mínimo de EsperaSleep deve ser: 10")},
        {"EsperaSleep 600", [&] { tef.SetEsperaSleep(600); },
         QStringLiteral("Valor máximo de EsperaSleep deve ser: 500")},
        {"sem OnExibeMsg", [&] { tef.Inicializar(gpTefDial); },
         QStringLiteral("Evento \"OnExibeMsg\" não programado")},
        {"PIN pad", [&] { tef.ExibirMensagemPinPad(QStringLiteral("x")); },
         QStringLiteral("ExibirMensagemPinPad não disponível para: TFscTEFDClass")},
    };
    for (const Caso &c : casos)
        EXPECT_EQ(Erro(c.acao), c.erro) << c.nome;
    // Both 5 and 600 were refused outright: the earlier 250 stays and is not moved to the limit of
    // 10 or 500.
    EXPECT_EQ(tef.EsperaSleep(), 250);

    // Blanks around the path and the final separator are dropped, for "/" and for "\\" alike.
    tef.SetPathBackup(QStringLiteral(" /tmp/tef/ "));
    EXPECT_EQ(tef.PathBackup(), QStringLiteral("/tmp/tef"));
    tef.SetPathBackup(QStringLiteral("C:\\TEF\\"));
    EXPECT_EQ(tef.PathBackup(), QStringLiteral("C:\\TEF"));
    // A negative maximum is not an error here; it becomes 0.
    tef.SetNumeroMaximoCartoes(-3);
    EXPECT_EQ(tef.NumeroMaximoCartoes(), 0);

    // A number of copies set on one gestor wins over the component's. The 1 set afterwards reaches
    // TEF_DIAL, while CliSiTef keeps its own 3.
    tef.Gestor(gpCliSiTef)->SetNumVias(3);
    tef.SetNumVias(1);
    EXPECT_EQ(tef.Gestor(gpCliSiTef)->NumVias(), 3);
    EXPECT_EQ(tef.TEFDial()->NumVias(), 1);

    tef.RespostasPendentes().Add(std::make_unique<TFscTEFDRespTXT>());
    EXPECT_EQ(Erro([&] { tef.SetMultiplosCartoes(true); }),
              QStringLiteral("Existem Respostas Pendentes. Não é possível alterar \"MultiplosCartoes\""));
    EXPECT_FALSE(tef.MultiplosCartoes());

    // the other kinds are inert: enabled none, so initialising all does nothing
    HostECF host;
    // Without an OnExibeMsg handler Inicializar is refused, as the case above showed, and the
    // checks below would meet that error instead of their own.
    host.Instala(tef);
    EXPECT_NO_THROW(tef.Inicializar(gpNenhum));
    // the kinds whose client library has no build here are refused by name, and none is left initialised
    for (TFscTEFDTipo tipo : {gpVeSPague, gpBanese, gpCliDTEF}) {
        EXPECT_EQ(Erro([&] { tef.Inicializar(tipo); }), QStringLiteral("Ainda não disponível nesta versão"))
            << int(tipo);
        EXPECT_FALSE(tef.Inicializado(tipo)) << int(tipo);
    }
}

TEST(TEFComponente, InicializaEStatusDeOutraRequisicao)
{
    AmbienteTEF amb;
    Componente c(amb);
    c.tef.Inicializar(gpTefDial);
    EXPECT_TRUE(c.tef.Inicializado(gpTefDial));
    // Initialising sends one request, an ATV, which tells whether the client is there.
    EXPECT_EQ(amb.cliente->requisicoes().size(), 1);
    EXPECT_TRUE(amb.cliente->requisicoes()[0].startsWith(QLatin1String("ATV ")));
    EXPECT_EQ(Erro([&] { c.tef.SetPathBackup(QStringLiteral("/outro")); }),
              QStringLiteral("PathBackup não pode ser modificado com o FscTEFD Inicializado"));

    // The status file now carries an id that does not match the request. The component must not
    // take it as its own status, so ATV ends in a communication error.
    amb.cliente->desvioIdStatus = 7;
    EXPECT_EQ(Erro([&] { c.tef.ATV(); }),
              QStringLiteral("Falha na comunicação com o Gereciador Padrão: TEF_DIAL"));
}

// The whole path of a sale paid by card: subtotal, payment, coupon closed, transaction confirmed,
// both receipt copies printed, and at the end neither a backup nor a pending answer.
TEST(TEFComponente, PagamentoComCupomEComprovantes)
{
    AmbienteTEF amb;
    Componente c(amb);
    c.tef.Inicializar(gpTefDial);
    c.host.estado = QStringLiteral("V");
    c.host.subtotal = 25;
    // The answer's amount has no decimal separator: 2500 here is the 25 passed to CRT.
    amb.cliente->roteiro.push_back(TEFClientStandin::Aprova(2500, QStringLiteral("123456")));
    QStringList pendentesConfirmados;
    // This event comes while the confirmed answers are still in the list, so a host can read the
    // card's data from them. By the time CRT returns the list is empty.
    c.tef.OnDepoisConfirmarTransacoes = [&](TFscTEFDRespostasPendentes &p) {
        for (int i = 0; i < p.Count(); ++i)
            pendentesConfirmados << p.Resposta(i)->BIN + QLatin1Char('/') +
                                        p.Resposta(i)->NFCeSAT.UltimosQuatroDigitos + QLatin1Char('/') +
                                        p.Resposta(i)->NomeAdministradora;
    };
    EXPECT_TRUE(c.tef.CRT(25, QStringLiteral("03"), QStringLiteral("COO 123")));
    EXPECT_EQ(pendentesConfirmados, QStringList{QStringLiteral("411111/1234/VISA")});
    EXPECT_EQ(amb.cliente->diario(), QStringList{QStringLiteral("CNF;REDECARD;123456;FIN1")});
    EXPECT_TRUE(c.Backups().isEmpty());
    // The payment of 25 brings the balance to 0, so the coupon is closed without further calls.
    // The "123" of "COO 123" and the form "03" then identify the linked receipt. The cut and its
    // notice come between the two copies, with none after the second.
    EXPECT_EQ(
        c.host.log.filter(QRegularExpression(QStringLiteral("^(PAGAMENTO|ABRE|VIA|ope|MSG opmDestaque)"))),
        (QStringList{"opeSubTotalizaCupom", "PAGAMENTO 03 25", "opeFechaCupom", "ABREVINCULADO 123 03 25",
                     "VIA trVinculado 1 [ C O M P R O V A N T E ]", "opePulaLinhas",
                     QStringLiteral("MSG opmDestaqueVia Destaque a 1ª Via"), "VIA trVinculado 2 VIA LOJA",
                     "opeFechaVinculado"}));
    EXPECT_EQ(c.tef.RespostasPendentes().Count(), 0);
}

TEST(TEFComponente, ValoresRecusadosERecusaDoCliente)
{
    AmbienteTEF amb;
    Componente c(amb);
    c.tef.Inicializar(gpTefDial);
    c.host.estado = QStringLiteral("P");
    c.host.subtotal = 10;
    // With no change allowed, 10,5 is more than the 10 still to pay.
    EXPECT_EQ(Erro([&] { c.tef.CRT(platform::StrToCurr(QStringLiteral("10,5")), QStringLiteral("03")); }),
              QStringLiteral("Operação TEF deve ser limitada ao Saldo restante a Pagar"));
    EXPECT_EQ(Erro([&] { c.tef.CRT(0, QStringLiteral("03")); }), QStringLiteral("Valor inválido"));
    // Once change is allowed the limit is on the excess: 10,5 over 10 gives 0,5 of change, more
    // than 0,3, and the message now states that maximum.
    c.tef.TrocoMaximo = platform::StrToCurr(QStringLiteral("0,3"));
    EXPECT_EQ(Erro([&] { c.tef.CRT(platform::StrToCurr(QStringLiteral("10,5")), QStringLiteral("03")); }),
              QStringLiteral("Operação TEF permite Troco Máximo de R$ 0,30"));
    // The amount of 5 would be accepted, so the state alone causes this refusal.
    c.host.estado = QStringLiteral("L");
    EXPECT_EQ(Erro([&] { c.tef.CRT(5, QStringLiteral("03")); }),
              QStringLiteral("ECF deve estar em Estado de \"Venda\", \"Pagamento\" ou \"Não Fiscal\""));

    c.host.estado = QStringLiteral("P");
    // A refusal by the client is a normal outcome, not an error: CRT returns false, the client's
    // text is shown, and no backup or pending answer stays behind.
    amb.cliente->roteiro.push_back(TEFClientStandin::Recusa(QStringLiteral("NEGADA")));
    EXPECT_FALSE(c.tef.CRT(5, QStringLiteral("03")));
    EXPECT_TRUE(c.Backups().isEmpty());
    EXPECT_EQ(c.tef.RespostasPendentes().Count(), 0);
    EXPECT_EQ(c.host.Mensagens().last(), QStringLiteral("MSG opmOK \"NEGADA\""));
}

// An approved answer announcing more receipt lines than it carries is refused with the reason: no payment,
// no confirmation, no backup; its answer file is left, and the next start undoes it as an answer never taken.
TEST(TEFComponente, RespostaComContagemAlemDoQueTrazEhRecusada)
{
    struct Caso
    {
        const char *linha, *trocada, *recusa;
    };
    // a count beyond what the answer holds, and an amount that cannot be one (it read as zero before)
    for (const Caso &caso :
         {Caso{
              "028-000 = 3", "028-000 = 2000000000",
              "Resposta do TEF recusada: 2000000000 linhas de comprovante anunciadas (028-000) e 6 presentes "
              "(029)."},
          Caso{"003-000 = 2500", "003-000 = 99999999999999999999",
               "Resposta do TEF recusada: valor fora do intervalo aceito (003-000)."}}) {
        SCOPED_TRACE(caso.trocada);
        AmbienteTEF amb;
        {
            Componente c(amb);
            c.tef.Inicializar(gpTefDial);
            c.host.estado = QStringLiteral("P");
            c.host.subtotal = 25;
            TEFClientStandin::Resposta r = TEFClientStandin::Aprova(2500, QStringLiteral("777"));
            // Spoils one field of an otherwise approved answer. If the original text were not
            // found nothing would be replaced, the payment would go through, and the comparison of
            // the error below would fail.
            r.linhas.replaceInStrings(QLatin1String(caso.linha), QLatin1String(caso.trocada));
            amb.cliente->roteiro.push_back(r);
            EXPECT_EQ(Erro([&] { c.tef.CRT(25, QStringLiteral("03")); }),
                      QString::fromUtf8(caso.recusa) + QStringLiteral("\r\nA transação não foi confirmada."));
            EXPECT_TRUE(amb.cliente->diario().isEmpty());
            EXPECT_TRUE(c.Backups().isEmpty());
            EXPECT_EQ(c.tef.RespostasPendentes().Count(), 0);
            EXPECT_TRUE(c.host.Mensagens(QStringLiteral("PAGAMENTO")).isEmpty());
            // The file has to survive the refusal, because the next start reads from it which
            // transaction to undo.
            EXPECT_TRUE(QFile::exists(c.tef.TEFDial()->ArqResp()));
        }
        // A second component on the same environment plays the program's restart. The first one is
        // already destroyed, as its destructor would otherwise clear the clock this one has just
        // set.
        Componente c(amb);
        c.tef.ConfirmarAntesDosComprovantes = true;
        c.host.estado = QStringLiteral("V");
        c.tef.Inicializar(gpTefDial);
        // NCN undoes transaction 777, which was approved but not taken. The answer file is then
        // removed, so a later start does not undo it again.
        EXPECT_EQ(amb.cliente->diario(), QStringList{QStringLiteral("NCN;REDECARD;777;FIN1")});
        EXPECT_FALSE(QFile::exists(c.tef.TEFDial()->ArqResp()));
    }
}

// An answer file larger than any answer is refused unread: nothing is paid, confirmed or kept.
TEST(TEFComponente, RespostaGrandeDemaisEhRecusadaSemSerLida)
{
    AmbienteTEF amb;
    Componente c(amb);
    c.tef.Inicializar(gpTefDial);
    c.host.estado = QStringLiteral("P");
    c.host.subtotal = 25;
    TEFClientStandin::Resposta r = TEFClientStandin::Aprova(2500, QStringLiteral("778"));
    // Each added line has 44 characters, so 25000 of them make about 1.1 million, far above the
    // limit of 262144 named in the error.
    for (int i = 0; i < 25000; ++i)
        r.linhas << QStringLiteral("029-001 = \"COMPROVANTE REPETIDO DA RESPOSTA\"");
    amb.cliente->roteiro.push_back(r);
    const QString erro = Erro([&] { c.tef.CRT(25, QStringLiteral("03")); });
    // Just the start and the end of the message are compared, which leaves out whatever stands
    // between the path and the limit.
    EXPECT_TRUE(erro.startsWith(QStringLiteral("Arquivo do TEF recusado: ") + c.tef.TEFDial()->ArqResp()))
        << erro.toStdString();
    EXPECT_TRUE(erro.endsWith(QStringLiteral("(até 262144).\r\nA transação não foi confirmada.")))
        << erro.toStdString();
    EXPECT_TRUE(amb.cliente->diario().isEmpty());
    EXPECT_TRUE(c.Backups().isEmpty());
    EXPECT_EQ(c.tef.RespostasPendentes().Count(), 0);
    EXPECT_TRUE(c.host.Mensagens(QStringLiteral("PAGAMENTO")).isEmpty());
}

TEST(TEFComponente, AgrupamentoEViasDosComprovantes)
{
    AmbienteTEF amb;
    Componente c(amb);
    c.host.estado = QStringLiteral("L");
    // Builds an answer as if it had been paid and confirmed, which lets grouping and printing be
    // tested without a payment.
    auto resposta = [](const QString &indice, int ordem, Currency valor, const QString &nome) {
        auto r = std::make_unique<TFscTEFDRespTXT>();
        r->TipoGP = gpTefDial;
        r->SetIndiceFPG_ECF(indice);
        r->SetOrdemPagamento(ordem);
        r->ValorTotal = valor;
        r->ImagemComprovante1aVia = QStringList{nome + QStringLiteral(" via 1")};
        r->ImagemComprovante2aVia = QStringList{nome + QStringLiteral(" via 2")};
        r->SetCNFEnviado(true);
        return r;
    };
    c.tef.RespostasPendentes().Add(resposta(QStringLiteral("03"), 2, 10, QStringLiteral("A")));
    c.tef.RespostasPendentes().Add(resposta(QStringLiteral("04"), 1, 5, QStringLiteral("B")));
    c.tef.RespostasPendentes().Add(
        resposta(QStringLiteral("03"), 2, platform::StrToCurr(QStringLiteral("7,5")), QStringLiteral("C")));
    TFscTEFDArrayGrupoRespostasPendentes grupos;
    c.tef.AgruparRespostasPendentes(grupos);
    // A and C share form 03 and order 2, so they form one group of 10 + 7,5 = 17,5. B has order 1
    // and comes first, although it was added after A.
    ASSERT_EQ(grupos.size(), 2u);
    EXPECT_EQ(grupos[0].IndiceFPG_ECF, QStringLiteral("04"));
    EXPECT_EQ(grupos[1].OrdemPagamento, 2);
    EXPECT_EQ(grupos[1].Total, platform::StrToCurr(QStringLiteral("17,5")));

    // Deletes from the end, since removing index 1 first would move C into its place. A is left,
    // and D with order 3 makes a second group.
    c.tef.RespostasPendentes().Delete(2);
    c.tef.RespostasPendentes().Delete(1);
    c.tef.RespostasPendentes().Add(resposta(QStringLiteral("03"), 3, 4, QStringLiteral("D")));
    c.host.log.clear();
    c.tef.ImprimirTransacoesPendentes();
    // Two groups of two copies give four prints and three notices: one after each copy except the
    // last, also where one group ends and the next begins.
    EXPECT_EQ(
        c.host.log.filter(QRegularExpression(QStringLiteral("^(VIA|MSG opmDestaque)"))),
        (QStringList{"VIA trVinculado 1 A via 1", QStringLiteral("MSG opmDestaqueVia Destaque a 1ª Via"),
                     "VIA trVinculado 2 A via 2", QStringLiteral("MSG opmDestaqueVia Destaque a 2ª Via"),
                     "VIA trVinculado 1 D via 1", QStringLiteral("MSG opmDestaqueVia Destaque a 1ª Via"),
                     "VIA trVinculado 2 D via 2"}));

    // a failed first attempt and "yes" prints everything again in one managerial report
    c.tef.RespostasPendentes().Add(resposta(QStringLiteral("03"), 1, 4, QStringLiteral("E")));
    c.host.falhasImpressao = 1;
    c.host.log.clear();
    c.tef.ImprimirTransacoesPendentes();
    EXPECT_EQ(c.host.log.filter(QRegularExpression(QStringLiteral("^(VIA|opeAbre)"))),
              (QStringList{"opeAbreGerencial", "VIA trGerencial 1 E via 1", "VIA trGerencial 2 E via 2"}));
}

TEST(TEFComponente, ComprovanteAdministrativoNumRelatorioGerencial)
{
    AmbienteTEF amb;
    Componente c(amb);
    c.tef.Inicializar(gpTefDial);
    amb.cliente->roteiro.push_back(TEFClientStandin::ComprovanteADM(QStringLiteral("777")));
    // Drops whatever initialising logged, so that the comparison starts at the administrative
    // operation.
    c.host.log.clear();
    EXPECT_TRUE(c.tef.ADM());
    // the second copy follows its cut and the notice to take the one before away
    EXPECT_EQ(c.host.log.filter(QRegularExpression(QStringLiteral("^(VIA|ope|MSG opmDestaque)"))),
              (QStringList{"opeAbreGerencial", "VIA trGerencial 1 RELATORIO", "opePulaLinhas",
                           QStringLiteral("MSG opmDestaqueVia Destaque a 2ª Via"),
                           "VIA trGerencial 2 RELATORIO", "opeFechaGerencial"}));
    // An administrative answer that carries a receipt is confirmed like a payment, and its backup
    // goes away with the confirmation.
    EXPECT_EQ(amb.cliente->diario(), QStringList{QStringLiteral("CNF;REDECARD;777;FINADM")});
    EXPECT_TRUE(c.Backups().isEmpty());
    // the file-exchange gestor has no pin pad of its own
    EXPECT_EQ(Erro([&] { c.tef.ExibirMensagemPinPad(QStringLiteral("OLA")); }),
              QStringLiteral("ExibirMensagemPinPad não disponível para: TFscTEFDDial"));
}

TEST(TEFComponente, RespostaSemComprovanteMostraOsTextosNumaMensagem)
{
    AmbienteTEF amb;
    Componente c(amb);
    c.host.estado = QStringLiteral("L");
    // These answers carry no receipt images, so there is nothing to print and their texts go to
    // the screen.
    auto resposta = [](const QString &operador, const QString &cliente) {
        auto r = std::make_unique<TFscTEFDRespTXT>();
        r->TipoGP = gpTefDial;
        r->SetIndiceFPG_ECF(QStringLiteral("03"));
        r->SetOrdemPagamento(1);
        r->ValorTotal = 5;
        r->TextoEspecialOperador = operador;
        r->TextoEspecialCliente = cliente;
        r->SetCNFEnviado(true);
        return r;
    };
    c.tef.RespostasPendentes().Add(resposta(QStringLiteral("SO OPERADOR"), QString()));
    c.tef.RespostasPendentes().Add(resposta(QStringLiteral("OPERADOR"), QStringLiteral("CLIENTE")));
    c.tef.RespostasPendentes().Add(resposta(QString(), QStringLiteral("SO CLIENTE")));
    c.tef.RespostasPendentes().Add(resposta(QString(), QString()));
    c.tef.ImprimirTransacoesPendentes();
    // Four answers give three messages, as the one without texts shows none. The operator's text
    // is followed by a blank line even when no customer text comes after it.
    EXPECT_EQ(c.host.Mensagens(QStringLiteral("MSG opmOK")),
              (QStringList{"MSG opmOK SO OPERADOR\r\n\r\n", "MSG opmOK OPERADOR\r\n\r\nCLIENTE",
                           "MSG opmOK SO CLIENTE"}));
    // Without a receipt no report is opened either, linked or managerial.
    EXPECT_TRUE(c.host.log.filter(QRegularExpression(QStringLiteral("^(VIA|opeAbre|ABRE)"))).isEmpty());
}

TEST(TEFComponente, CadaGrupoTemOSeuProprioComprovanteVinculado)
{
    AmbienteTEF amb;
    Componente c(amb);
    c.host.estado = QStringLiteral("L");
    auto resposta = [](const QString &indice, int ordem, Currency valor, const QString &nome) {
        auto r = std::make_unique<TFscTEFDRespTXT>();
        r->TipoGP = gpTefDial;
        r->SetIndiceFPG_ECF(indice);
        r->SetOrdemPagamento(ordem);
        r->ValorTotal = valor;
        r->DocumentoVinculado = QStringLiteral("123");
        r->ImagemComprovante1aVia = QStringList{nome};
        r->SetCNFEnviado(true);
        return r;
    };
    struct Caso
    {
        int ordemA, ordemB;
    };
    // two payment forms not yet registered (order 0 both) and two cheques in managerial reports (999)
    for (const Caso &caso : {Caso{0, 0}, Caso{999, 999}}) {
        c.tef.RespostasPendentes().Add(resposta(QStringLiteral("01"), caso.ordemA, 10, QStringLiteral("A")));
        c.tef.RespostasPendentes().Add(resposta(QStringLiteral("02"), caso.ordemB, 5, QStringLiteral("B")));
        c.host.log.clear();
        c.tef.ImprimirTransacoesPendentes();
        const QStringList comandos =
            c.host.log.filter(QRegularExpression(QStringLiteral("^(VIA|ABREVINCULADO|opeAbre|opeFecha)")));
        // The order also selects the kind of receipt: 0 goes to receipts linked to document 123,
        // 999 to managerial reports. In both cases equal orders with different payment forms stay
        // apart, and each group opens and closes its own report.
        if (caso.ordemA == 0)
            EXPECT_EQ(comandos,
                      (QStringList{"ABREVINCULADO 123 01 10", "VIA trVinculado 1 A", "opeFechaVinculado",
                                   "ABREVINCULADO 123 02 5", "VIA trVinculado 1 B", "opeFechaVinculado"}));
        else
            EXPECT_EQ(comandos,
                      (QStringList{"opeAbreGerencial", "VIA trGerencial 1 A", "opeFechaGerencial",
                                   "opeAbreGerencial", "VIA trGerencial 1 B", "opeFechaGerencial"}));
        // The same component serves both cases, so answers left over here would be printed again
        // in the next one.
        EXPECT_EQ(c.tef.RespostasPendentes().Count(), 0);
    }
}

TEST(TEFComponente, PartidaComBackupsSegundoOEstadoDaImpressora)
{
    { // "V": the confirmed payment is cancelled (CNC), the other undone (NCN)
        AmbienteTEF amb;
        Componente c(amb);
        // Everything has to be ready before Inicializar, since that call reads the backups and the
        // printer's state and settles each one.
        c.tef.ConfirmarAntesDosComprovantes = true;
        GravaBackup(c.tef.PathBackup() + QStringLiteral("/Fsc_TEF_DIAL_001.tef"), QStringLiteral("11"), true);
        GravaBackup(c.tef.PathBackup() + QStringLiteral("/Fsc_TEF_DIAL_002.tef"), QStringLiteral("22"),
                    false);
        c.host.estado = QStringLiteral("V");
        c.tef.Inicializar(gpTefDial);
        // The unconfirmed 22 is undone first. The confirmed 11 can no longer be undone, so it
        // takes a cancellation (CNC), which is a transaction of its own and gets its own
        // confirmation, hence the last entry.
        EXPECT_EQ(amb.cliente->diario(),
                  (QStringList{"NCN;REDE;22;F22", "CNC;REDE;11;", "CNF;REDE;11;FINCNC"}));
        EXPECT_TRUE(c.Backups().isEmpty());
    }
    { // "L": every unconfirmed one is confirmed; one already confirmed is only deleted
        AmbienteTEF amb;
        Componente c(amb);
        c.tef.ConfirmarAntesDosComprovantes = true;
        GravaBackup(c.tef.PathBackup() + QStringLiteral("/Fsc_TEF_DIAL_001.tef"), QStringLiteral("11"),
                    false);
        GravaBackup(c.tef.PathBackup() + QStringLiteral("/Fsc_TEF_DIAL_002.tef"), QStringLiteral("22"),
                    false);
        GravaBackup(c.tef.PathBackup() + QStringLiteral("/Fsc_TEF_DIAL_003.tef"), QStringLiteral("33"), true);
        c.host.estado = QStringLiteral("L");
        c.tef.Inicializar(gpTefDial);
        // There is no entry for 33, whose backup already says S. It would otherwise be confirmed
        // twice.
        EXPECT_EQ(amb.cliente->diario(), (QStringList{"CNF;REDE;11;F11", "CNF;REDE;22;F22"}));
        // The message lists 33 as well, although nothing was sent for it: its receipt may need
        // reprinting just like the others.
        EXPECT_EQ(
            c.host.Mensagens().last(),
            QStringLiteral(
                "MSG opmOK Transação TEF efetuada.\r\nFavor reimprimir último Cupom.\r\nNSU: 11\r\nNSU: "
                "22\r\nNSU: 33\r\n\r\n(Para Cielo utilizar os 6 últimos dígitos.)"));
        EXPECT_TRUE(c.Backups().isEmpty());
    }
}

TEST(TEFComponente, PartidaQueConfirmaBackupSemNSUPedeAReimpressaoDoCupom)
{
    AmbienteTEF amb;
    Componente c(amb);
    c.tef.ConfirmarAntesDosComprovantes = true;
    GravaBackup(c.tef.PathBackup() + QStringLiteral("/Fsc_TEF_DIAL_001.tef"), QString(), false);
    c.host.estado = QStringLiteral("L");
    c.tef.Inicializar(gpTefDial);
    EXPECT_EQ(amb.cliente->diario(), QStringList{QStringLiteral("CNF;REDE;;F")});
    ASSERT_FALSE(c.host.Mensagens().isEmpty());
    // The NSU lines are left out when there is none to show, but the request to reprint must still
    // reach the operator.
    EXPECT_EQ(
        c.host.Mensagens().last(),
        QStringLiteral("MSG opmOK Transação TEF efetuada.\r\nFavor reimprimir último Cupom.\r\n\r\n(Para "
                       "Cielo utilizar os 6 últimos dígitos.)"));
    EXPECT_TRUE(c.Backups().isEmpty());
}

TEST(TEFComponente, ClienteQueNuncaRespondeOCancelamento)
{
    AmbienteTEF amb;
    Componente c(amb);
    c.tef.ConfirmarAntesDosComprovantes = true;
    // A confirmed payment with the printer in V needs a CNC, and that is the exchange the silent
    // client leaves unanswered.
    GravaBackup(c.tef.PathBackup() + QStringLiteral("/Fsc_TEF_DIAL_001.tef"), QStringLiteral("11"), true);
    c.host.estado = QStringLiteral("V");
    amb.cliente->silencioso = true;
    EXPECT_EQ(Erro([&] { c.tef.Inicializar(gpTefDial); }),
              QStringLiteral("O gerenciador padrão TEF_DIAL não está ativo !"));
    EXPECT_FALSE(c.tef.Inicializado(gpTefDial));
    EXPECT_EQ(c.programas.size(), 4); // three tries and the final check each started the client once
    // Looks through all the messages, as this one need not be the last.
    EXPECT_TRUE(
        c.host.Mensagens().contains(QStringLiteral("MSG opmOK Não foi possível concluir transação TEF "
                                                   "pendente.\r\nEla será tratada novamente na próxima "
                                                   "inicialização.\r\nNSU: 11")));
    EXPECT_EQ(c.Backups(), QStringList{QStringLiteral("Fsc_TEF_DIAL_001.tef")}); // kept for the next start
}

TEST(TEFComponente, RespostasDaImpressora)
{
    TFscTEFD tef;
    QString resposta;
    // Answers any query with the current text of resposta, which each step below changes before
    // asking.
    tef.OnInfoECF = [&](TFscTEFDInfoECF, QString &r) { r = resposta; };
    struct Caso
    {
        const char *texto;
        const char *valor;
    };
    // The separator nearest the end is taken as the decimal one, so both ways of writing 1234,56
    // give the same value. More than two decimals are rounded: 0,005 becomes 0,01.
    for (const Caso &c : {Caso{"1.234,56", "1234,56"}, Caso{"1,234.56", "1234,56"}, Caso{"10", "10"},
                          Caso{"0,005", "0,01"}}) {
        resposta = QLatin1String(c.texto);
        EXPECT_EQ(tef.InfoECFAsValor(ineSubTotal), platform::StrToCurr(QLatin1String(c.valor))) << c.texto;
    }
    resposta = QStringLiteral("abc");
    EXPECT_EQ(Erro([&] { tef.InfoECFAsValor(ineSubTotal); }),
              QStringLiteral("Erro na conversão do Valor Retornado de: OnInfoECF( ineSubTotal)"));
    // The same unreadable "abc" raises an error when no default is given, but yields the default
    // when there is one.
    EXPECT_EQ(tef.InfoECFAsValor(ineTotalAPagar, 0), Currency());
    resposta = QStringLiteral("livre");
    // Only the first letter counts, in either case: "livre" is read as L. A letter outside the
    // known states is refused.
    EXPECT_EQ(tef.EstadoECF(), QLatin1Char('L'));
    resposta = QStringLiteral("X");
    EXPECT_TRUE(Erro([&] {
                    tef.EstadoECF();
                }).startsWith(QLatin1String("Retorno de \"OnInfoEcf( ineEstadoECF, Retorno )\"")));

    HostECF host;
    host.Instala(tef);
    // Leaves r as it came, which the component takes as a host that did not deal with the
    // operation. The next handler sets 0, which is a host that tried and failed.
    tef.OnComandaECF = [](TFscTEFDOperacaoECF, TFscTEFDResp &, int &) {};
    EXPECT_EQ(Erro([&] { tef.ComandarECF(opeAbreGerencial); }),
              QStringLiteral("Operação [opeAbreGerencial] não tratada em \"OnComandaECF\""));
    tef.OnComandaECF = [](TFscTEFDOperacaoECF, TFscTEFDResp &, int &r) { r = 0; };
    EXPECT_EQ(Erro([&] { tef.ComandarECF(opeFechaCupom); }),
              QStringLiteral("Erro ao executar Operação: [opeFechaCupom]"));
}

TEST(TEFComponente, MensagensComTempoMinimoELog)
{
    AmbienteTEF amb;
    Componente c(amb);
    // The last argument asks for a minimum time on screen. The next message to the same audience
    // has to wait for it, while one to the operator does not.
    c.tef.DoExibeMsg(opmExibirMsgCliente, QStringLiteral("PASSE O CARTAO"), true);
    const qint64 antes = amb.relogioMs;
    c.tef.DoExibeMsg(opmExibirMsgOperador, QStringLiteral("operador")); // another slot: no wait
    EXPECT_EQ(amb.relogioMs, antes);
    c.tef.DoExibeMsg(opmExibirMsgCliente, QStringLiteral("RETIRE O CARTAO"));
    // Measured on the simulated clock, which the wait itself moves forward.
    EXPECT_GE(amb.relogioMs - antes, 5000);

    const QString log = amb.pasta + QStringLiteral("/tef.log");
    c.tef.SetArqLOG(log);
    c.tef.DoExibeMsg(opmExibirMsgCliente, QStringLiteral("PASSE O CARTAO"), true);
    c.tef.DoExibeMsg(opmExibirMsgCliente, QStringLiteral("RETIRE O CARTAO"));
    c.tef.TEFDial()->GravaLog(QStringLiteral("cartao 4111111111111111 e 123456789012"));
    QFile f(log);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QString texto = QString::fromUtf8(f.readAll());
    // the seconds waited, in the log's number form
    EXPECT_TRUE(texto.contains(QLatin1String(" AguardarTempoMinimoDeExibicao: 2,5 segundos")))
        << texto.toStdString();
    // The 16-digit number keeps its first six and last four digits, with the six between masked.
    // The 12-digit one is not treated as a card and stays whole.
    EXPECT_TRUE(texto.contains(QLatin1String("cartao 411111******1111 e 123456789012")))
        << texto.toStdString();
    // The log may be read by its owner, but not by the group or by others.
    EXPECT_EQ(f.permissions() & (QFileDevice::ReadGroup | QFileDevice::ReadOther),
              QFileDevice::Permissions());
}

TEST(TEFComponente, MultiplosCartoesConfirmaOAnteriorAntesDoProximo)
{
    AmbienteTEF amb;
    Componente c(amb);
    c.tef.SetMultiplosCartoes(true);
    // The two payments cover the subtotal of 30. With automatic closing on, the second would
    // finish the sale and confirm everything, leaving nothing pending to look at.
    c.tef.SetAutoFinalizarCupom(false);
    c.tef.Inicializar(gpTefDial);
    c.host.estado = QStringLiteral("P");
    c.host.subtotal = 30;
    amb.cliente->roteiro.push_back(TEFClientStandin::Aprova(1000, QStringLiteral("71")));
    amb.cliente->roteiro.push_back(TEFClientStandin::Aprova(2000, QStringLiteral("72")));
    EXPECT_TRUE(c.tef.CRT(10, QStringLiteral("03")));
    // After the first card its backup exists but nothing is confirmed yet; that waits until a
    // second card is approved or the sale is finished.
    EXPECT_EQ(c.Backups(), QStringList{QStringLiteral("Fsc_TEF_DIAL_001.tef")});
    EXPECT_TRUE(amb.cliente->diario().isEmpty());
    EXPECT_TRUE(c.tef.CRT(20, QStringLiteral("03")));
    EXPECT_EQ(amb.cliente->diario(), QStringList{QStringLiteral("CNF;REDECARD;71;FIN1")});
    ASSERT_EQ(c.tef.RespostasPendentes().Count(), 2);
    EXPECT_TRUE(c.tef.RespostasPendentes().Resposta(0)->CNFEnviado());
    // Reads the file from disk, because a restart would decide by it whether to undo or cancel the
    // first card.
    TFscTEFDRespTXT backup;
    backup.LeArquivo(c.tef.PathBackup() + QStringLiteral("/Fsc_TEF_DIAL_001.tef"));
    EXPECT_TRUE(backup.CNFEnviado()); // rewritten with its confirmation
    EXPECT_EQ(backup.IndiceFPG_ECF(), QStringLiteral("03"));

    // Confirms what is still open. 71 was confirmed when 72 came in, so it is skipped and the
    // diario gains one entry only.
    c.tef.ConfirmarTransacoesPendentes(true);
    EXPECT_EQ(amb.cliente->diario(),
              (QStringList{"CNF;REDECARD;71;FIN1", "CNF;REDECARD;72;FIN1"})); // once each
    EXPECT_TRUE(c.Backups().isEmpty());
}

TEST(TEFComponente, ArquivosVelhosOuInvalidos)
{
    AmbienteTEF amb;
    Componente c(amb);
    QDir().mkpath(amb.resp);
    // An answer left in the exchange folder before the start. If it stayed, it could be mistaken
    // for the answer to the next request.
    QFile velho(amb.resp + QStringLiteral("intpos.001"));
    ASSERT_TRUE(velho.open(QIODevice::WriteOnly));
    velho.write("000-000 = CRT\r\n001-000 = 9\r\n009-000 = FF\r\n999-999 = 0\r\n");
    velho.close();
    QDir().mkpath(c.tef.PathBackup());
    QFile lixo(c.tef.PathBackup() + QStringLiteral("/Fsc_TEF_DIAL_001.tef"));
    ASSERT_TRUE(lixo.open(QIODevice::WriteOnly));
    lixo.write("000-000 = CRT\r\n012-000 = 9"); // cut before its trailer
    lixo.close();
    c.tef.Inicializar(gpTefDial);
    EXPECT_FALSE(QFile::exists(amb.resp + QStringLiteral("intpos.001")));
    EXPECT_TRUE(amb.cliente->diario().isEmpty()); // nothing confirmed or undone on a garbage backup
    // The unreadable backup is set aside under another name instead of being deleted. Its content
    // stays on disk, and it no longer counts as a backup to settle.
    EXPECT_EQ(c.Backups(), QStringList{QStringLiteral("Fsc_TEF_DIAL_001.tef.descartado")});

    // an answer of another request is discarded and the wait goes on
    c.host.estado = QStringLiteral("V");
    c.host.subtotal = 5;
    TEFClientStandin::Resposta r = TEFClientStandin::Aprova(500, QStringLiteral("81"));
    r.idAntigo = true;
    amb.cliente->roteiro.push_back(r);
    c.tef.SetAutoFinalizarCupom(false);
    EXPECT_TRUE(c.tef.CRT(5, QStringLiteral("01")));
    // The pending answer is the one for this request, so CRT waited past the first file instead of
    // failing on it.
    EXPECT_EQ(c.tef.RespostasPendentes().Resposta(0)->NSU, QStringLiteral("81"));

    QStringList qr;
    c.tef.DoExibeQRCode(QStringLiteral("00020101"));
    // With no OnExibeQRCode handler the code goes out as a customer message with the prefix
    // "QRCODE=". Once a handler is set it gets the bare text, even an empty one.
    EXPECT_EQ(c.host.Mensagens().last(), QStringLiteral("MSG opmExibirMsgCliente QRCODE=00020101"));
    c.tef.OnExibeQRCode = [&](const QString &d) { qr << d; };
    c.tef.DoExibeQRCode(QString());
    EXPECT_EQ(qr, QStringList{QString()});
}

// With the debug log on, the answers' receipt lines and the card holder's data are logged by their length
// only, also in an answer thrown away as belonging to another request; the masked BIN and last digits stay.
TEST(TEFComponente, ComprovantesEDadosDoPortadorForaDoLog)
{
    AmbienteTEF amb;
    Componente c(amb);
    const QString log = amb.pasta + QStringLiteral("/tef.log");
    c.tef.SetArqLOG(log);
    c.tef.TEFDial()->LogDebug = true;
    c.tef.Inicializar(gpTefDial);
    c.host.estado = QStringLiteral("V");
    c.host.subtotal = 25;
    TEFClientStandin::Resposta r = TEFClientStandin::Aprova(2500, QStringLiteral("123456"));
    // Adds fields the approved answer may not carry, each with a text of its own, so that any of
    // them found in the log can be told from the rest.
    r.linhas << QStringLiteral("300-001 = 1228") << QStringLiteral("300-002 = JOAO DA SILVA")
             << QStringLiteral("711-001 = \"VIA REDUZIDA\"") << QStringLiteral("713-001 = \"VIA CLIENTE\"")
             << QStringLiteral("715-001 = \"VIA ESTABELECIMENTO\"");
    r.idAntigo = true; // first an answer of another request, thrown away
    amb.cliente->roteiro.push_back(r);
    EXPECT_TRUE(c.tef.CRT(25, QStringLiteral("03"), QStringLiteral("COO 123")));
    QFile f(log);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QString texto = QString::fromUtf8(f.readAll());
    // Shows that the discarded answer did reach the log. Without this, the checks for absent texts
    // below could pass on a log that had not recorded it.
    ASSERT_TRUE(texto.contains(QStringLiteral("Arquivo inválido desprezado"))) << texto.toStdString();
    for (const char *oculto : {"C O M P R O V A N T E", "VIA LOJA", "VALOR 2500", "JOAO DA SILVA", "1228",
                               "VIA REDUZIDA", "VIA CLIENTE", "VIA ESTABELECIMENTO"})
        EXPECT_FALSE(texto.contains(QLatin1String(oculto))) << oculto;
    // The length includes the quotes: "[ C O M P R O V A N T E ]" has 25 characters, plus 2. The
    // name in 300-002 has no quotes and counts 13.
    EXPECT_TRUE(texto.contains(QStringLiteral("029-001 = (27 caracteres)"))) << texto.toStdString();
    EXPECT_TRUE(texto.contains(QStringLiteral("300-002 = (13 caracteres)")));
    EXPECT_TRUE(texto.contains(QStringLiteral("740-000 = 411111****1234")));
    EXPECT_TRUE(texto.contains(QStringLiteral("010-005 = 1234")));
}
