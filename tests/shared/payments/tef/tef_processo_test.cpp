#include <QDir>
#include <QFile>
#include <QProcess>

#include <gtest/gtest.h>

#include "platform/dataset/client_dataset.h"
#include "platform/dataset/field.h"
#include "platform/ini/ini_file.h"
#include "shared/payments/tef/tef_processo.h"
#include "shared/routines/desktop/desktop_launcher.h"
#include "shared/routines/hooks/routine_hooks.h"
#include "tef_ambiente.h"

using namespace tavil;
using namespace tavil::shared::tef;
using platform::Currency;
using platform::dataset::ClientDataSet;
using tavil::test::AmbienteTEF;
using tavil::test::TEFClientStandin;
using tavil::test::TEFClientStandinThread;

namespace {

// The sale's payment rows as the closing fills them.
struct LinhaPagamento
{
    // Goes to ID_FORMAPAG; the tests pass 3 or 4 here by hand and do not take it from
    // r.ID_FormaPag.
    int forma;
    // Goes to TEFULTIMOCARTAO. In the abandoned two-card sale the row with false is the one
    // already confirmed and has to be cancelled, while the row with true is still pending and is
    // undone.
    bool ultimo;
    TResposta_TEF r;
};

// Turns the answers of TransacaoCRT into the dataset that CancelaTransacoesClient and
// Processos_ConfirmarTEF work from. Network, NSU and finalization must be copied unchanged, since
// these three come back in the client's journal when a transaction is confirmed or undone.
void CriaPagamentos(ClientDataSet &cds, const std::vector<LinhaPagamento> &linhas)
{
    // Text columns share one width of 2000, large enough for the receipt copies, which are the
    // longest values stored here.
    for (const char *nome :
         {"DESCRICAO", "TEFTIPOTEF", "TEFPORTADOR", "CARTAONUMTRANSACAO", "TEFFINALIZACAO", "TEFVALORTOT",
          "TEFCODAUTORIZACAO", "TEFDATA", "TEFHORA", "TEFPRIMEIRAVIA", "TEFSEGUNDAVIA"})
        cds.addField(QLatin1String(nome), platform::ftString, 2000);
    cds.addField(QStringLiteral("ID_FORMAPAG"), platform::ftInteger);
    cds.addField(QStringLiteral("CARTAOFORMA_ENVIO"), platform::ftInteger);
    cds.addField(QStringLiteral("TEFULTIMOCARTAO"), platform::ftBoolean);
    // The columns have to be declared before this call, which builds the dataset from them; rows
    // can be appended only afterwards.
    cds.createDataSet();
    for (const LinhaPagamento &l : linhas) {
        cds.append();
        cds.fieldByName(QStringLiteral("ID_FORMAPAG")).setValue(l.forma);
        cds.fieldByName(QStringLiteral("CARTAOFORMA_ENVIO")).setValue(1);
        cds.fieldByName(QStringLiteral("TEFULTIMOCARTAO")).setValue(l.ultimo);
        cds.fieldByName(QStringLiteral("TEFPORTADOR")).setValue(l.r.Portador);
        cds.fieldByName(QStringLiteral("CARTAONUMTRANSACAO")).setValue(l.r.Num_Transacao);
        cds.fieldByName(QStringLiteral("TEFFINALIZACAO")).setValue(l.r.Finalizacao);
        cds.fieldByName(QStringLiteral("TEFVALORTOT")).setValue(l.r.ValorTot);
        cds.fieldByName(QStringLiteral("TEFCODAUTORIZACAO")).setValue(l.r.Cod_Autorizacao);
        cds.fieldByName(QStringLiteral("TEFDATA")).setValue(l.r.Data);
        cds.fieldByName(QStringLiteral("TEFHORA")).setValue(l.r.Hora);
        cds.fieldByName(QStringLiteral("TEFPRIMEIRAVIA")).setValue(l.r.PrimeiraVia);
        cds.fieldByName(QStringLiteral("TEFSEGUNDAVIA")).setValue(l.r.SegundaVia);
        // Completes the row begun by append, so that the next pass starts a new one instead of
        // still editing this one.
        cds.post();
    }
}

// Stands in for the printer by keeping each printed text in order, so tests can count copies and
// compare their content.
struct Impressoes
{
    QStringList textos;
    void Instala(TProcessoTEF &tef)
    {
        // The lambda holds a pointer to this object, so the object must stay alive and in place
        // for as long as tef may print. It answers true for each print, which leaves the
        // operator's answer as the way a test declares a print failed.
        tef.Ganchos().imprime = [this](const QString &, const QString &texto, bool) {
            textos << texto;
            return true;
        };
    }
};

} // namespace

// A single card that is also the last one: the answer's fields reach the result, the transaction
// is written to disk, and the client hears nothing more until the sale is recorded.
TEST(TEFForm, CartaoDeCreditoDevolveOsDadosDaTransacao)
{
    AmbienteTEF amb;
    amb.cliente->roteiro.push_back(TEFClientStandin::Aprova(2500, QStringLiteral("123456")));
    TProcessoTEF tef;
    tef.IniciaTEF(QStringLiteral("tefdial"), amb.ini, false);
    tef.Ultimo_Cartao = true;
    const TResposta_TEF r = tef.TransacaoCRT(Currency(25));
    EXPECT_TRUE(r.Result);
    EXPECT_EQ(r.Bandeira, QStringLiteral("VISA"));
    EXPECT_EQ(r.Portador, QStringLiteral("REDECARD"));
    EXPECT_EQ(r.Adm, QStringLiteral("REDECARD"));
    EXPECT_EQ(r.Num_Transacao, QStringLiteral("123456"));
    EXPECT_EQ(r.Cod_Autorizacao, QStringLiteral("654321"));
    EXPECT_EQ(r.TEF_Bin, QStringLiteral("411111"));
    EXPECT_EQ(r.TEF_CartaoCodigo, QStringLiteral("1234"));
    EXPECT_EQ(r.ID_FormaPag, 3);
    EXPECT_EQ(r.Num_Parcelas, 1); // no 018-000
    // The amount is text in cents without a separator: 25,00 is "2500".
    EXPECT_EQ(r.ValorTot, QStringLiteral("2500"));
    EXPECT_EQ(r.PrimeiraVia, QStringLiteral("[ C O M P R O V A N T E ]\rREDECARD\rVALOR 2500\r"));
    EXPECT_EQ(r.SegundaVia, QStringLiteral("VIA LOJA\rREDECARD\rVALOR 2500\r"));
    // One request for the whole payment; its number starts at 1001 in a fresh environment and
    // rises by one with the next request.
    EXPECT_EQ(amb.cliente->requisicoes(), QStringList{QStringLiteral("CRT 1001")});
    // A transaction takes one line, with labels and values run together without separators, so a
    // reader has to find each value between two known labels, such as the NSU between "NSU:" and
    // "FINALIZA:".
    EXPECT_EQ(amb.LinhasTEF(), QStringList{QStringLiteral(
                                   "REDE:REDECARDNSU:123456FINALIZA:FIN1VALOR:2500NUMAUT:654321DATA:19122026"
                                   "HORA:101500ULTIMA:trueTIPOTEF:tefdial")});
    // Passes only if neither bit is set: the file holds payment data and must not be readable by
    // the group or by other users.
    EXPECT_FALSE(QFileInfo(amb.ArquivoTEF()).permissions() &
                 (QFileDevice::ReadGroup | QFileDevice::ReadOther));
    // nothing is left in the exchange folders
    EXPECT_FALSE(QFile::exists(amb.resp + QStringLiteral("IntPos.001")));
    EXPECT_FALSE(QFile::exists(amb.resp + QStringLiteral("IntPos.sts")));
    EXPECT_TRUE(amb.cliente->diario().isEmpty()); // not confirmed before the sale is recorded
}

// With TEF Dial, a card that is not the last is confirmed as soon as it is paid. Abandoning the
// sale therefore needs two different operations: the pending second card is undone, and the
// confirmed first card is cancelled by a transaction of its own.
TEST(TEFForm, DoisCartoesNoTEFDialEAVendaAbandonada)
{
    AmbienteTEF amb;
    amb.cliente->roteiro.push_back(TEFClientStandin::Aprova(
        1000, QStringLiteral("111"), QStringLiteral("CIELO"), QStringLiteral("A1"), QStringLiteral("F1")));
    amb.cliente->roteiro.push_back(TEFClientStandin::Aprova(
        1500, QStringLiteral("222"), QStringLiteral("REDE"), QStringLiteral("A2"), QStringLiteral("F2")));
    TProcessoTEF tef;
    Impressoes impressoes;
    impressoes.Instala(tef);
    QStringList comprovantesAbertos;
    tef.Ganchos().abreComprovante = [&](const QString &nsu) { comprovantesAbertos << nsu; };
    tef.IniciaTEF(QStringLiteral("tefdial"), amb.ini, false);
    tef.Ultimo_Cartao = false;
    const TResposta_TEF r1 = tef.TransacaoCRT(Currency(10));
    ASSERT_TRUE(r1.Result);
    EXPECT_EQ(amb.cliente->diario(), QStringList{QStringLiteral("CNF;CIELO;111;F1")}); // confirmed at once
    // Changed between the two payments because the flag applies to the next TransacaoCRT; left at
    // false, the second card would be confirmed at once as well.
    tef.Ultimo_Cartao = true;
    const TResposta_TEF r2 = tef.TransacaoCRT(Currency(15));
    ASSERT_TRUE(r2.Result);
    const QStringList linhas = amb.LinhasTEF();
    ASSERT_EQ(linhas.size(), 2);
    EXPECT_TRUE(linhas[0].contains(QLatin1String("NSU:111FINALIZA:F1")));
    EXPECT_TRUE(linhas[0].contains(QLatin1String("ULTIMA:falseTIPOTEF:tefdial")));
    EXPECT_TRUE(linhas[1].contains(QLatin1String("ULTIMA:trueTIPOTEF:tefdial")));
    // The confirmed card's establishment copy is kept under its NSU, here 111.kv, and is removed
    // once that transaction has been cancelled.
    QFile nsu(shared::PastaLocal + QStringLiteral("111.kv"));
    ASSERT_TRUE(nsu.open(QIODevice::ReadOnly));
    EXPECT_EQ(QString::fromLatin1(nsu.readAll()), r1.SegundaVia);
    nsu.close();

    ClientDataSet cds;
    CriaPagamentos(cds, {{3, false, r1}, {3, true, r2}});
    // Drops the messages of the two payments so that the comparison below sees only those of the
    // cancellation.
    amb.mensagens->clear();
    tef.CancelaTransacoesClient(cds);
    // The first entry dates from the payment itself. Abandoning the sale then undoes 222, cancels
    // 111, and confirms that cancellation with the finalization the cancellation returned, FINCNC,
    // not with the F1 of the original payment.
    EXPECT_EQ(amb.cliente->diario(),
              (QStringList{"CNF;CIELO;111;F1", "NCN;REDE;222;F2", "CNC;CIELO;111;", "CNF;CIELO;111;FINCNC"}));
    EXPECT_EQ(comprovantesAbertos, QStringList{QStringLiteral("111")});
    EXPECT_EQ(
        amb.mensagens->texts(),
        (QStringList{QStringLiteral("A transação autorizada nº A1 deve ser cancelada.\r\nInforme os dados "
                                    "solicitados pelo gerenciador."),
                     QStringLiteral("Transação não foi efetuada. Favor reter o Cupom.")}));
    EXPECT_FALSE(QFile::exists(amb.ArquivoTEF()));
    EXPECT_FALSE(QFile::exists(shared::PastaLocal + QStringLiteral("111.kv"))); // cancelled: receipt gone
    ASSERT_EQ(impressoes.textos.size(), 1);                                     // the cancellation receipt
    // The printed heading has lost its brackets, as TextoVinculado does to a receipt's text.
    EXPECT_TRUE(impressoes.textos[0].startsWith(QLatin1String("C O M P R O V A N T E\rCIELO")));
}

// The normal end of a sale: payment, TEFOK mark, then confirmation with both copies printed. The
// transaction file survives until the confirmation and is gone after it.
TEST(TEFForm, VendaGravadaConfirmaEImprime)
{
    AmbienteTEF amb(QStringLiteral("sitef"));
    amb.cliente->roteiro.push_back(TEFClientStandin::Aprova(700, QStringLiteral("333")));
    TProcessoTEF tef;
    Impressoes impressoes;
    impressoes.Instala(tef);
    // Answer 0 accepts the print. The next test uses the other two, 2 to reprint and 1 to declare
    // it failed.
    tef.Ganchos().perguntaImpressao = [] { return 0; };
    tef.IniciaTEF(QStringLiteral("sitef"), amb.ini, false);
    tef.Ultimo_Cartao = false; // the SiTef client never confirms before the sale
    // fromRaw counts ten-thousandths, so 700 is 0,07, or 7 cents. The request must pad this to
    // three digits, "007", which an ordinary amount would not show.
    const TResposta_TEF r = tef.TransacaoCRT(Currency::fromRaw(700));
    ASSERT_TRUE(r.Result);
    EXPECT_TRUE(amb.cliente->textos().first().contains("003-000 = 007\r\n"));
    EXPECT_TRUE(amb.cliente->diario().isEmpty());
    // With the last argument true and the others empty, no transaction line is added but the mark
    // TEFOK, which must be the last line; recovery reads it as a sale that was recorded.
    tef.AdicionaTransacaoArquivoTEF({}, {}, {}, {}, {}, {}, {}, {}, true);
    EXPECT_EQ(amb.LinhasTEF().last(), QStringLiteral("TEFOK"));
    ClientDataSet cds;
    CriaPagamentos(cds, {{4, true, r}});
    EXPECT_TRUE(tef.Processos_ConfirmarTEF(cds));
    EXPECT_EQ(amb.cliente->diario(), QStringList{QStringLiteral("CNF;REDECARD;333;FIN1")});
    EXPECT_EQ(impressoes.textos.size(), 2);
    EXPECT_FALSE(QFile::exists(amb.ArquivoTEF()));
}

// Declaring the print failed needs the supervisor's password, and a refused password leads to
// another print. Once it is accepted, the transaction is undone and Processos_ConfirmarTEF returns
// false.
TEST(TEFForm, ImpressaoDeclaradaFalhaComSenhaCancelaATransacao)
{
    AmbienteTEF amb(QStringLiteral("sitef"));
    amb.cliente->roteiro.push_back(TEFClientStandin::Aprova(900, QStringLiteral("444")));
    TProcessoTEF tef;
    Impressoes impressoes;
    impressoes.Instala(tef);
    std::deque<int> respostas{2, 1, 1}; // "Reimprimir", "Não" refused password, "Não" with the password
    int senhas = 0;
    // Each question takes one answer off the queue, so there must be as many answers as questions;
    // front on an empty deque is undefined.
    tef.Ganchos().perguntaImpressao = [&] {
        const int r = respostas.front();
        respostas.pop_front();
        return r;
    };
    // Refuses the first password and accepts the second, which forces one more round of printing
    // in between.
    tef.Ganchos().senhaSupervisor = [&] { return ++senhas == 2; };
    tef.IniciaTEF(QStringLiteral("sitef"), amb.ini, false);
    const TResposta_TEF r = tef.TransacaoCRT(Currency(9));
    ClientDataSet cds;
    CriaPagamentos(cds, {{3, true, r}});
    EXPECT_FALSE(tef.Processos_ConfirmarTEF(cds));
    // Two copies per round: the first print, the reprint asked for with 2, and the reprint after
    // the refused password make 6.
    EXPECT_EQ(impressoes.textos.size(), 2 * 3); // printed, reprinted, reprinted after the refused password
    EXPECT_EQ(amb.cliente->diario(), QStringList{QStringLiteral("NCN;REDECARD;444;FIN1")});
}

// A refusal shows the client's own text through mostraMensagem and raises one warning. No
// transaction line may be written, or the next start would try to settle a payment that never took
// place.
TEST(TEFForm, RecusaMostraAMensagemENaoGuardaNada)
{
    AmbienteTEF amb;
    amb.cliente->roteiro.push_back(TEFClientStandin::Recusa(QStringLiteral("CARTAO BLOQUEADO")));
    TProcessoTEF tef;
    QStringList rotulo;
    tef.Ganchos().mostraMensagem = [&](const QString &t) { rotulo << t; };
    tef.IniciaTEF(QStringLiteral("tefdial"), amb.ini, false);
    const TResposta_TEF r = tef.TransacaoCRT(Currency(5));
    EXPECT_FALSE(r.Result);
    EXPECT_EQ(rotulo, QStringList{QStringLiteral("CARTAO BLOQUEADO")});
    ASSERT_EQ(amb.mensagens->entries().size(), 1u);
    EXPECT_EQ(amb.mensagens->entries()[0].kind, platform::MessageKind::Warning);
    EXPECT_FALSE(QFile::exists(amb.ArquivoTEF()));
}

TEST(TEFForm, EntradasRuins)
{
    { // no request folder
        AmbienteTEF amb;
        // Must come before IniciaTEF and TEFAtivo, which then find no request folder and report
        // the solution as not installed.
        QDir(amb.req).removeRecursively();
        TProcessoTEF tef;
        tef.IniciaTEF(QStringLiteral("tefdial"), amb.ini, false);
        EXPECT_FALSE(tef.TEFAtivo());
        EXPECT_EQ(amb.mensagens->texts(),
                  QStringList{QStringLiteral("Solução TEF não instalada neste computador.")});
    }
    { // a silent client: eight checks one second apart
        AmbienteTEF amb;
        amb.cliente->silencioso = true;
        TProcessoTEF tef;
        tef.IniciaTEF(QStringLiteral("tefdial"), amb.ini, false);
        EXPECT_FALSE(tef.TransacaoCRT(Currency(5)).Result);
        EXPECT_EQ(amb.mensagens->texts(),
                  QStringList{QStringLiteral(
                      "O gerenciador padrão não está ativo.\rAtive-o manualmente e clique em OK.")});
        // The environment counts the pauses instead of sleeping, so eight seconds of waiting cost
        // the test nothing.
        EXPECT_EQ(amb.pausas.count(), 8);
        // The same object is set up again for the other client type, which has its own folder and
        // its own message.
        tef.IniciaTEF(QStringLiteral("sitef"), amb.ini, false);
        // Without this folder the check would stop at "not installed" and never reach the silent
        // client.
        QDir().mkpath(tef.PastaRequisicao());
        amb.mensagens->clear();
        EXPECT_FALSE(tef.TEFAtivo());
        EXPECT_EQ(amb.mensagens->texts(),
                  QStringList{QStringLiteral("Erro de comunicação - Client Sitef.\rFavor ativá-lo.")});
    }
    { // a stale identifier is deleted and the right answer taken; NUL characters read as blanks
        AmbienteTEF amb;
        TEFClientStandin::Resposta r = TEFClientStandin::Aprova(1234, QStringLiteral("555"));
        r.idAntigo = true;
        r.comNul = true;
        amb.cliente->roteiro.push_back(r);
        TProcessoTEF tef;
        tef.IniciaTEF(QStringLiteral("tefdial"), amb.ini, false);
        tef.Ultimo_Cartao = true;
        // 123400 ten-thousandths are 12,34, the 1234 cents of the scripted answer.
        const TResposta_TEF resp = tef.TransacaoCRT(Currency::fromRaw(123400));
        EXPECT_TRUE(resp.Result);
        EXPECT_EQ(resp.Num_Transacao, QStringLiteral("555"));
        // The stale answer must leave no line of its own; only the right one is recorded.
        EXPECT_EQ(amb.LinhasTEF().size(), 1);
    }
    { // garbage instead of an answer
        AmbienteTEF amb;
        TEFClientStandin::Resposta r;
        r.lixo = true;
        amb.cliente->roteiro.push_back(r);
        TProcessoTEF tef;
        tef.IniciaTEF(QStringLiteral("tefdial"), amb.ini, false);
        // An answer that cannot be read counts as a payment not made, and leaves no transaction
        // file.
        EXPECT_FALSE(tef.TransacaoCRT(Currency(5)).Result);
        EXPECT_FALSE(QFile::exists(amb.ArquivoTEF()));
    }
}

// The wait has no fixed end: when a five-minute window runs out the operator is asked whether to
// go on, and a no gives the payment up.
TEST(TEFForm, EsperaLongaPerguntaAoOperador)
{
    AmbienteTEF amb;
    TEFClientStandin::Resposta r = TEFClientStandin::Aprova(100, QStringLiteral("666"));
    // Five minutes are 300 000 ms, or 30 000 polls of 10 ms. The answer comes only at 100 000, so
    // the question is asked, answered yes, and asked again before it arrives.
    r.atraso = 100000; // well past five minutes of 10 ms polls
    amb.cliente->roteiro.push_back(r);
    amb.mensagens->answers = {platform::AnswerYes, platform::AnswerNo};
    TProcessoTEF tef;
    tef.IniciaTEF(QStringLiteral("tefdial"), amb.ini, false);
    tef.Ultimo_Cartao = true;
    EXPECT_FALSE(tef.TransacaoCRT(Currency(1)).Result);
    const auto entradas = amb.mensagens->entries();
    ASSERT_EQ(entradas.size(), 2u);
    EXPECT_TRUE(entradas[0].question);
    EXPECT_EQ(
        entradas[0].text,
        QStringLiteral("O gerenciador padrão ainda não respondeu.\rDeseja continuar aguardando a resposta?"));
    EXPECT_FALSE(QFile::exists(amb.ArquivoTEF()));

    // a late answer inside the wait is still served
    AmbienteTEF amb2;
    TEFClientStandin::Resposta tarde = TEFClientStandin::Aprova(100, QStringLiteral("777"));
    // Past the first window of 30 000 polls but inside the second, so exactly one question is
    // asked and the answer is still taken.
    tarde.atraso = 40000;
    amb2.cliente->roteiro.push_back(tarde);
    amb2.mensagens->answers = {platform::AnswerYes};
    TProcessoTEF tef2;
    tef2.IniciaTEF(QStringLiteral("tefdial"), amb2.ini, false);
    tef2.Ultimo_Cartao = true;
    EXPECT_TRUE(tef2.TransacaoCRT(Currency(1)).Result);
    EXPECT_EQ(amb2.mensagens->entries().size(), 1u);
}

// Covers the two static text helpers, which need neither a client nor the exchange folders.
TEST(TEFForm, DivisaoDoComprovante)
{
    struct Caso
    {
        QString texto;
        int linhas;
        QString primeira, segunda;
    };
    // Lines are counted by their carriage returns. In the third case "\n\n" therefore does not
    // count: r1, r2 and "\n\ne1" are the three lines of the first part, and e2 is left. With 10
    // lines asked from a text of 2, everything stays in the first part and the second is empty.
    for (const Caso &c : {Caso{"a\rb\rc\r", 2, "a\rb\r", "c\r"}, Caso{"a\rb\r", 10, "a\rb\r", ""},
                          Caso{"r1\rr2\r\n\ne1\re2\r", 3, "r1\rr2\r\n\ne1\r", "e2\r"}}) {
        QString p, s;
        TProcessoTEF::DivideComprovante(c.texto, c.linhas, p, s);
        EXPECT_EQ(p, c.primeira);
        EXPECT_EQ(s, c.segunda);
    }
    // With true, the [SALDODISP] marker goes and double blanks shrink to one; the blank before the
    // marker stays at the end. With false, as in the next check, the brackets still go but the
    // double blank is kept.
    EXPECT_EQ(
        TProcessoTEF::TextoVinculado(QStringLiteral("[ C O M P R O V A N T E ]\rA  B [SALDODISP]"), true),
        QStringLiteral("C O M P R O V A N T E\rA B "));
    EXPECT_EQ(TProcessoTEF::TextoVinculado(QStringLiteral("[X]  Y"), false), QStringLiteral("X  Y"));
}

// The answer carries separate customer lines (713) and establishment lines (715), with 712-000
// giving the number of customer lines, and the split depends on that number.
TEST(TEFForm, ComprovanteDoClienteEDoEstabelecimento)
{
    AmbienteTEF amb;
    TEFClientStandin::Resposta r = TEFClientStandin::Aprova(100, QStringLiteral("888"));
    r.linhas << QStringLiteral("712-000 = 5");
    // The index is padded to three digits for the key and left plain in the text: 2 gives 713-002
    // = "C2" and 715-002 = "E2".
    for (int i = 1; i <= 5; ++i)
        r.linhas << QStringLiteral("713-%1 = \"C%2\"").arg(i, 3, 10, QLatin1Char('0')).arg(i)
                 << QStringLiteral("715-%1 = \"E%2\"").arg(i, 3, 10, QLatin1Char('0')).arg(i);
    amb.cliente->roteiro.push_back(r);
    TProcessoTEF tef;
    tef.IniciaTEF(QStringLiteral("tefdial"), amb.ini, false);
    tef.Ultimo_Cartao = true;
    const TResposta_TEF resp = tef.TransacaoCRT(Currency(1));
    // The cut falls after 5 + 1 lines, the customer's five and the first establishment line, so E1
    // ends the first copy and the second starts at E2.
    EXPECT_EQ(resp.PrimeiraVia, QStringLiteral("C1\rC2\rC3\rC4\rC5\r\n\nE1\r"));
    EXPECT_EQ(resp.SegundaVia, QStringLiteral("E2\rE3\rE4\rE5\r"));
}

// TEF Dial's administrative receipt with a reduced, a customer and an establishment copy: the reduced copy
// comes first, and the split falls after its lines and the first establishment line.
TEST(TEFForm, ComprovanteAdministrativoReduzidoDoTEFDial)
{
    AmbienteTEF amb;
    TEFClientStandin::Resposta r = TEFClientStandin::ComprovanteADM(QStringLiteral("77"));
    r.linhas << QStringLiteral("710-000 = 2") << QStringLiteral("711-001 = \"R1\"")
             << QStringLiteral("711-002 = \"R2\"") << QStringLiteral("712-000 = 2")
             << QStringLiteral("713-001 = \"C1\"") << QStringLiteral("713-002 = \"C2\"")
             << QStringLiteral("715-001 = \"E1\"") << QStringLiteral("715-002 = \"E2\"");
    // Queued before TransacaoADM, since that single call takes the answer, prints both parts and
    // confirms.
    amb.cliente->roteiro.push_back(r);
    TProcessoTEF tef;
    Impressoes impressoes;
    impressoes.Instala(tef);
    tef.IniciaTEF(QStringLiteral("tefdial"), amb.ini, false);
    tef.TransacaoADM();
    // The cut falls after 2 + 1 lines. The customer lines C1 and C2 appear in neither print,
    // because the reduced copy takes their place.
    EXPECT_EQ(impressoes.textos, (QStringList{QStringLiteral("R1\rR2\r\n\nE1\r"), QStringLiteral("E2\r")}));
    EXPECT_EQ(amb.cliente->diario(), QStringList{QStringLiteral("CNF;REDECARD;77;FINADM")});
}

// Recovery decides between confirming and undoing a transaction left on disk. If the sale's
// resolver gives an answer, that answer wins; without one, the TEFOK mark decides.
TEST(TEFForm, RecuperacaoNaPartida)
{
    struct Caso
    {
        const char *nome;
        QStringList linhas;
        // Empty means that no resolver is installed for the case; otherwise it is the resolver's
        // answer, true for a recorded sale.
        std::optional<bool> resolvedor;
        QStringList diario;
        QString mensagem;
    };
    const QString t1 = QStringLiteral(
        "REDE:CIELONSU:901FINALIZA:F9VALOR:2500NUMAUT:A9DATA:0101HORA:1000ULTIMA:trueTIPOTEF:tefdial");
    const QString efetuada =
        QStringLiteral("Transação TEF efetuada. Favor reimprimir último cupom. Caso Cielo "
                       "utilizar apenas 6 últimos dígitos.\r\rNSU: 901");
    // The cents of the file, 2500, are shown as 25,00, right-aligned in a fixed width, hence the
    // run of blanks.
    const QString cancelada =
        QStringLiteral("Últimas transações TEF foram canceladas.\r\rNome da rede: CIELO\r"
                       "Número da NSU: 901\rValor da venda:      25,00");
    // The last two cases set the resolver against the mark: recorded without TEFOK is confirmed,
    // and not recorded despite TEFOK is undone.
    for (const Caso &c :
         {Caso{"tefok", {t1, "TEFOK"}, std::nullopt, {"CNF;CIELO;901;F9"}, efetuada},
          Caso{"sem tefok", {t1}, std::nullopt, {"NCN;CIELO;901;F9"}, cancelada},
          Caso{"gravada sem tefok", {t1}, true, {"CNF;CIELO;901;F9"}, efetuada},
          Caso{"nao gravada com tefok", {t1, "TEFOK"}, false, {"NCN;CIELO;901;F9"}, cancelada}}) {
        AmbienteTEF amb;
        QFile f(amb.ArquivoTEF());
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write((c.linhas.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n")).toLatin1());
        f.close();
        std::optional<bool> resposta = c.resolvedor;
        if (resposta)
            TProcessoTEF::DefineResolvedorVenda([resposta](const TTransacaoArquivoTEF &t) {
                EXPECT_EQ(t.NSU, QStringLiteral("901"));
                return resposta;
            });
        TProcessoTEF tef;
        tef.VerificaTransacoesArquivo(amb.ini);
        // The resolver belongs to the class and not to the object, so it would outlive tef and
        // decide the next case too.
        TProcessoTEF::DefineResolvedorVenda({});
        EXPECT_EQ(amb.cliente->diario(), c.diario) << c.nome;
        EXPECT_EQ(amb.mensagens->texts().last(), c.mensagem) << c.nome;
        EXPECT_FALSE(QFile::exists(amb.ArquivoTEF())) << c.nome;
    }
}

// If the client cannot be reached, a pending transaction can be neither confirmed nor undone, so
// the program must end instead of going on to new sales.
TEST(TEFForm, RecuperacaoSemClienteEncerraOPrograma)
{
    AmbienteTEF amb;
    amb.cliente->silencioso = true;
    QFile f(amb.ArquivoTEF());
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("REDE:XNSU:1FINALIZA:FVALOR:1NUMAUT:1DATA:1HORA:1ULTIMA:trueTIPOTEF:tefdial\r\n");
    f.close();
    struct Encerrado
    {
    };
    // Ending the process would take the test run with it. The replacement throws instead, which
    // also keeps VerificaTransacoesArquivo from running past the point where the program would
    // have ended.
    const auto anterior = shared::setEncerramentoImediato([] { throw Encerrado(); });
    TProcessoTEF tef;
    EXPECT_THROW(tef.VerificaTransacoesArquivo(amb.ini), Encerrado);
    // Put back before the other checks, so that later tests do not meet an exception of this type.
    shared::setEncerramentoImediato(anterior);
    EXPECT_EQ(
        amb.mensagens->texts().last(),
        QStringLiteral("O gerenciador padrão não está ativo.\r\rO programa será finalizado pois existe\r"
                       "uma transação TEF pendente."));
    EXPECT_TRUE(QFile::exists(amb.ArquivoTEF())); // kept for the next start
}

// A child process takes a card payment and ends before the sale is confirmed; the next start settles it.
TEST(TEFForm, QuedaEntreOPagamentoEAConfirmacao)
{
    // The child leaves the same file both times; only the resolver's answer differs, so the
    // confirm and the undo can be traced to it alone.
    for (const bool gravada : {true, false}) {
        AmbienteTEF amb;
        // 0 is the child's exit code for an approved payment. It leaves through _exit, which runs
        // no destructors, so nothing can settle the transaction or tidy the file on the way out.
        ASSERT_EQ(amb.PagamentoNumFilho("APROVA 2500 424242\n"), 0); // the client in a process of its own
        ASSERT_EQ(amb.LinhasTEF().size(), 1);
        EXPECT_TRUE(amb.cliente->diario().isEmpty());

        TProcessoTEF::DefineResolvedorVenda(
            [gravada](const TTransacaoArquivoTEF &) { return std::optional<bool>(gravada); });
        TProcessoTEF tef;
        tef.VerificaTransacoesArquivo(amb.ini);
        TProcessoTEF::DefineResolvedorVenda({});
        if (gravada) {
            EXPECT_EQ(amb.cliente->diario(), QStringList{QStringLiteral("CNF;REDECARD;424242;FIN1")});
            EXPECT_EQ(
                amb.mensagens->texts().last(),
                QStringLiteral("Transação TEF efetuada. Favor reimprimir último cupom. Caso Cielo utilizar "
                               "apenas 6 últimos dígitos.\r\rNSU: 424242"));
        } else {
            EXPECT_EQ(amb.cliente->diario(), QStringList{QStringLiteral("NCN;REDECARD;424242;FIN1")});
            EXPECT_TRUE(amb.mensagens->texts().last().startsWith(
                QStringLiteral("Últimas transações TEF foram canceladas.")));
        }
        EXPECT_FALSE(QFile::exists(amb.ArquivoTEF()));
    }
}

// With SiTef no payment is confirmed early, even with Ultimo_Cartao false, so both transactions
// stay pending until the sale is recorded. The first answer also checks the fields a PIX payment
// fills differently.
TEST(TEFForm, SiTefPixEDoisCartoesSemConfirmacaoAntecipada)
{
    AmbienteTEF amb(QStringLiteral("sitef"));
    TEFClientStandin::Resposta pix =
        TEFClientStandin::Aprova(1000, QStringLiteral("555"), QStringLiteral("CARDSE"));
    // Edits the approved answer in place instead of adding a second 011-000 line, which would
    // leave two values for the same key.
    pix.linhas.replaceInStrings(QStringLiteral("011-000 = 10"), QStringLiteral("011-000 = 220"));
    pix.linhas << QStringLiteral("504-001 = BANCO PIX") << QStringLiteral("521-001 = E1234567")
               << QStringLiteral("210-081 = 9,50");
    amb.cliente->roteiro.push_back(pix);
    amb.cliente->roteiro.push_back(TEFClientStandin::Aprova(500, QStringLiteral("556")));
    TProcessoTEF tef;
    tef.IniciaTEF(QStringLiteral("sitef"), amb.ini, false);
    tef.Ultimo_Cartao = false;
    const TResposta_TEF r = tef.TransacaoCRT(Currency(10));
    EXPECT_EQ(r.CodAut_PIX, QStringLiteral("E1234567"));
    // The NSU is empty although the answer was scripted with 555: for PIX the identification is in
    // CodAut_PIX.
    EXPECT_EQ(r.Num_Transacao, QString());
    EXPECT_EQ(r.Adm, QStringLiteral("BANCO PIX"));
    // 10,00 - 9,50 = 0,50, which is 5000 in ten-thousandths.
    EXPECT_EQ(r.TEF_Desc_Premia, Currency::fromRaw(5000)); // 10,00 asked, 9,50 charged
    EXPECT_EQ(r.ID_FormaPag, 3);
    EXPECT_TRUE(tef.TransacaoCRT(Currency(5)).Result);
    EXPECT_TRUE(amb.cliente->diario().isEmpty()); // the SiTef client never confirms before the sale
    const QStringList linhas = amb.LinhasTEF();
    ASSERT_EQ(linhas.size(), 2);
    // The lines say ULTIMA:true although the flag was false, which marks both as still unconfirmed
    // for a later recovery.
    for (const QString &l : linhas)
        EXPECT_TRUE(l.endsWith(QLatin1String("ULTIMA:trueTIPOTEF:sitef"))) << l.toStdString();
}

// The client answering on a thread of its own while the form waits with the real pauses: the payment of
// 25,00 comes back whole, and the abandoned sale's transaction is undone.
TEST(TEFForm, ClienteNumaLinhaPropriaComAsPausasReais)
{
    AmbienteTEF amb;
    // Keeps the environment's counting sleeper so that it can be put back below. With it in place
    // the waits would pass in no time, and the client's thread would have no time to answer.
    const platform::Sleeper contador = platform::setSleeper({}); // the real pauses
    amb.cliente->roteiro.push_back(TEFClientStandin::Aprova(2500, QStringLiteral("626262")));
    TResposta_TEF r;
    {
        // Declared before tef, so it is destroyed after it: the client keeps answering while tef
        // is in use, and both are gone when the block ends, before the journal is read.
        TEFClientStandinThread linha(*amb.cliente);
        TProcessoTEF tef;
        tef.IniciaTEF(QStringLiteral("tefdial"), amb.ini, false);
        tef.Ultimo_Cartao = true;
        r = tef.TransacaoCRT(Currency(25));
        // Undoes the payment by hand, with the network, NSU and finalization of its own answer.
        tef.EnviaNCN(r.Portador, r.Num_Transacao, r.Finalizacao);
    }
    platform::setSleeper(contador);
    EXPECT_TRUE(r.Result);
    EXPECT_EQ(r.Num_Transacao, QStringLiteral("626262"));
    EXPECT_EQ(r.TEF_Bin, QStringLiteral("411111"));
    EXPECT_EQ(r.TEF_CartaoCodigo, QStringLiteral("1234"));
    EXPECT_EQ(amb.cliente->requisicoes(),
              (QStringList{QStringLiteral("CRT 1001"), QStringLiteral("NCN 1002")}));
    EXPECT_EQ(amb.cliente->diario(), QStringList{QStringLiteral("NCN;REDECARD;626262;FIN1")});
}

namespace {

// Records what would be started instead of starting it.
class LancadorGravado : public shared::LancadorDesktop
{
public:
    QStringList iniciados;
    // Records program and folder in one string, so a single comparison checks both, and reports
    // success so that the caller carries on as if the client had started.
    bool iniciaPrograma(const QString &programa, const QStringList &, const QString &pasta) override
    {
        iniciados << programa + QStringLiteral(" em ") + pasta;
        return true;
    }
    bool abreComAplicativo(const QString &) override { return false; }
};

} // namespace

// Switching the SiTef client's digital-wallet button on starts a client that is already running again, in
// its own folder, so that it reads the change; a client that is not running, or a file switched already,
// is left alone.
TEST(TEFForm, CarteirasDigitaisReiniciamOClienteSiTefEmExecucao)
{
    // The button is switched inside IniciaTEF, which is called three times: file off with no
    // client running, file on with a client running, and file off with a client running. Only the
    // last may restart anything.
    AmbienteTEF amb(QStringLiteral("sitef"));
    const QString pasta = QDir(amb.pasta + QStringLiteral("/Client")).absolutePath();
    const QString programa = pasta + QStringLiteral("/ClientSiTef.exe");
    // Gives the test a real process whose program has the client's name and folder, which is how a
    // running client can be told apart; run with 300 it stays for five minutes unless it is ended.
    ASSERT_TRUE(QFile::copy(QStringLiteral("/bin/sleep"), programa));
    const QString trn = pasta + QStringLiteral("/ClienteTrn.ini");
    // Writes the file with the button off, under the key ending in Orig. It truncates, so it also
    // undoes an earlier switch.
    const auto original = [&] {
        QFile f(trn);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write("[BOTOES_HABILITADOS]\r\nbtCarteirasDigitaisOrig=1\r\n");
    };
    // On means that the plain key holds 1 and the Orig key is gone; checking one alone would
    // accept a file with both. The file is read anew at each call.
    const auto ligado = [&] {
        platform::IniFile ini(trn);
        return ini.ReadString(QStringLiteral("BOTOES_HABILITADOS"), QStringLiteral("btCarteirasDigitais"),
                              QString()) == QLatin1String("1") &&
               !ini.ValueExists(QStringLiteral("BOTOES_HABILITADOS"),
                                QStringLiteral("btCarteirasDigitaisOrig"));
    };
    auto lancador = std::make_shared<LancadorGravado>();
    const std::shared_ptr<shared::LancadorDesktop> anterior = shared::instalaLancadorDesktop(lancador);

    original();
    TProcessoTEF tef;
    tef.IniciaTEF(QStringLiteral("sitef"), amb.ini, false);
    EXPECT_TRUE(ligado());
    EXPECT_TRUE(lancador->iniciados.isEmpty()); // no client running: nothing to start again

    QProcess cliente;
    cliente.start(programa, {QStringLiteral("300")});
    ASSERT_TRUE(cliente.waitForStarted(10000));
    tef.IniciaTEF(QStringLiteral("sitef"), amb.ini, false); // switched already: the client stays
    // False means that the process was still running after 300 ms, so the call did not end it.
    EXPECT_FALSE(cliente.waitForFinished(300));
    EXPECT_TRUE(lancador->iniciados.isEmpty());

    // Off again, so that the next IniciaTEF has a change to make while the client is running.
    original();
    tef.IniciaTEF(QStringLiteral("sitef"), amb.ini, false);
    EXPECT_TRUE(ligado());
    EXPECT_TRUE(cliente.waitForFinished(10000)); // the running client was ended
    EXPECT_EQ(lancador->iniciados, QStringList{programa + QStringLiteral(" em ") + pasta});
    shared::instalaLancadorDesktop(anterior);
    // A failed expectation does not stop the test, so the process may still be running here.
    if (cliente.state() != QProcess::NotRunning)
        cliente.kill();
}
