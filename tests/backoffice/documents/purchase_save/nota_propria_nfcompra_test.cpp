/*
 * Saves purchases that take their number from the store's sale series and checks the purchase, the
 * entry document in TB_NFVENDA, its NF-e row and the series counter against each other. SetUp
 * seeds the supplier also as a customer and a series whose next number is 150, so a first
 * successful save on it gives 150 and leaves 151. Some tests go through FinalizaNFCompra, which
 * works out the series and the customer itself; the others drive TGravacaoNFCompra directly with a
 * context that already holds those answers. Failures, later changes of a saved purchase, printed
 * forms and two simultaneous saves are covered as well. The message hook stands in for the
 * window's dialogs, and its recorded texts tell which way a save ended.
 */
#include "nfcompra_save_fixture.h"

#include <condition_variable>
#include <mutex>
#include <thread>

#include "backoffice/documents/sale/save/apos_gravacao_nfvenda.h"
#include "platform/core/sleeper.h"
#include "shared/routines/business/parameter_rows.h"

// The store's own entry document of a purchase: numbered in the sale-invoice series inside the save's
// transaction, with its pending NF-e row and complement rows.
namespace {

using namespace tavil::test::compra_save;
using tavil::backoffice::purchase_save::FinalizaNFCompra;
using tavil::backoffice::purchase_save::TGravacaoNFCompra;
using tavil::test::RecordingMessageHook;

// Holds the seeded sale series, the customer twin of the supplier and the recorded messages. The
// static helpers type a purchase or build a context and touch no member, so the station threads
// can call them too.
class NotaPropriaNFCompra : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Prepara goes first: it removes recorded purchases and empties TB_NFVENDA_GEN_ID, so the
        // series row inserted below is the only one.
        Prepara();
        tavil::test::TestDatabase::instance().emptyTables(
            {QStringLiteral("TB_NFE"), QStringLiteral("TB_NFE_INFFISCO"), QStringLiteral("TB_NFCOMPRA_COMPL"),
             QStringLiteral("TB_NFVENDA"), QStringLiteral("TB_CLI_PJ"), QStringLiteral("TB_CLIENTE")});
        // Lot key 7 is below 100, where Prepara restarts the sequence, so it cannot collide with a
        // lot the save creates.
        tavil::test::items::Lote(7, 2001, QStringLiteral("L-1"), QStringLiteral("2027-01-31"), 5);
        // The supplier 123 is also customer 77 (same CNPJ, name and IE); series 1/55 is at 150.
        Executa(QStringLiteral(
            "insert into TB_CLIENTE (ID_CLIENTE, NOME, STATUS) values (77, 'DISTRIBUIDORA ALFA "
            "LTDA', 'A')"));
        Executa(QStringLiteral("insert into TB_CLI_PJ (ID_CLIENTE, CNPJ, INSC_ESTAD) values (77, "
                               "'45.997.418/0001-53', 'PR1234')"));
        // NF_PROXIMA is the number the next document takes, not the last one used.
        Executa(QStringLiteral(
            "insert into TB_NFVENDA_GEN_ID (NF_SERIE, NF_MODELO, NF_STATUS, NF_PROXIMA) values "
            "('1', '55', 'A', 150)"));
        // This value reappears in the AMBIENTE column of the TB_NFE row the first test reads.
        tavil::shared::GravaParametro(Conexao(), QStringLiteral("NFE-AMBIENTE"), QStringLiteral("2"),
                                      QString());
        // Installed last, so the record starts empty of anything the seeding might say.
        hook = RecordingMessageHook::install();
    }

    // The purchase of the fixture typed with number 0 (the user agreed to number it in the sale series).
    static void CompraNumeroZero(TDadosNFCompra &d)
    {
        // Starts from the complete purchase and edits its header again, so items, lots and
        // instalments stay as the fixture types them.
        CompraDoisItens(d);
        auto &cab = d.CDSNFCOMPRA();
        cab.edit();
        cab.fieldByName(QStringLiteral("NF_NUMERO")).setAsInteger(0);
        // The typed key carries the supplier's number 1234, which this purchase no longer has.
        cab.fieldByName(QStringLiteral("NFE_ORIGEM")).clear();
        // The entry document receives this nature; it is the 3 after the status in the text the
        // first test expects.
        cab.fieldByName(QStringLiteral("ID_NATOPE")).setAsInteger(3);
        cab.post();
        // Stands for the user's yes in the window, which no test can click.
        d.estado.bconfirmou_emitir_nfvenda = true;
    }

    static tavil::backoffice::purchase_save::TContextoGravacaoNFCompra ContextoNotaPropria()
    {
        // CNPJ and state registration equal those of customer 77, while the name differs from that
        // record in letter case. `serieVenda` and `idCliente` stay at their defaults here, so the
        // save has to find them.
        auto c = Contexto();
        c.cnpjFornecedor = QStringLiteral("45.997.418/0001-53");
        c.nomeFornecedor = QStringLiteral("Distribuidora Alfa Ltda");
        c.ufFornecedor = QStringLiteral("PR");
        return c;
    }

    // The purchase saved new (`numeroZero`: in the sale series), then read back as the window reads it
    // with its "Espécie" changed to "CAIXA"; answers its id.
    int GravaEAbreAlterada(TDadosNFCompra &d, bool numeroZero)
    {
        // The inner block destroys the datasets of the first save, so `d` can show nothing but
        // what was read back from the database.
        int id = 0;
        {
            TDadosNFCompra nova(Conexao());
            if (numeroZero)
                CompraNumeroZero(nova);
            else
                CompraDoisItens(nova);
            // An EXPECT, because an ASSERT cannot be used in a function that returns a value.
            // After a failure here the rest still runs, and the caller's own checks may fail as a
            // consequence.
            EXPECT_TRUE(FinalizaNFCompra(nova, Conexao(), ContextoNotaPropria()).ok)
                << hook->texts().join(QLatin1Char('|')).toStdString();
            id = nova.CDSNFCOMPRA().fieldByName(QStringLiteral("ID_NFCOMPRA")).asInteger();
        }
        // Drops the messages of the first save, so that the test sees those of the second alone.
        hook->clear();
        AbreComoAJanela(d, id);
        auto &cab = d.CDSNFCOMPRA();
        cab.edit();
        cab.fieldByName(QStringLiteral("ESPECIE")).setAsString(QStringLiteral("CAIXA"));
        cab.post();
        return id;
    }

    // The purchase numbered in the printed-form series 2/01 (next number 40) of a production NF-e setting.
    static void CompraSerieFormulario(TDadosNFCompra &d)
    {
        // Replaces the value 2 that SetUp wrote.
        tavil::shared::GravaParametro(Conexao(), QStringLiteral("NFE-AMBIENTE"), QStringLiteral("1"),
                                      QString());
        // This adds a second series beside 1/55, so a query on NF_PROXIMA has to name its series
        // after this call.
        Executa(QStringLiteral(
            "insert into TB_NFVENDA_GEN_ID (NF_SERIE, NF_MODELO, NF_STATUS, NF_PROXIMA) values "
            "('2', '01', 'A', 40)"));
        // Called before the series is set, because it types the whole purchase, including series 1
        // and model 55, which the edit below replaces.
        CompraNumeroZero(d);
        auto &cab = d.CDSNFCOMPRA();
        cab.edit();
        cab.fieldByName(QStringLiteral("NF_SERIE")).setAsString(QStringLiteral("2"));
        cab.fieldByName(QStringLiteral("NF_MODELO")).setAsString(QStringLiteral("01"));
        cab.post();
    }

    // The checks' answer for the writer alone: the sale series, customer 77.
    static tavil::backoffice::purchase_save::TContextoGravacaoNFCompra ContextoSerieVenda()
    {
        // For tests that build TGravacaoNFCompra themselves and so pass over the part of
        // FinalizaNFCompra that answers these two questions. 77 is the customer SetUp inserts.
        auto c = ContextoNotaPropria();
        c.serieVenda = true;
        c.idCliente = 77;
        return c;
    }

    // Kept as a member so the recorder lives as long as the test.
    std::shared_ptr<RecordingMessageHook> hook;
};

TEST_F(NotaPropriaNFCompra, NumeroZeroTomaOProximoDaSerieNaCompraENaNotaDeEntrada)
{
    TDadosNFCompra d(Conexao());
    CompraNumeroZero(d);
    int idDialogo = 0, numeroDialogo = 0;
    auto ctx = ContextoNotaPropria();
    // Receives the id of the sale-side document and its number, not the id of the purchase. Both
    // stay 0 if it is never called, which the comparisons at the end would show.
    ctx.aposNotaPropriaNFe = [&](int id, int numero) {
        idDialogo = id;
        numeroDialogo = numero;
    };
    const auto r = FinalizaNFCompra(d, Conexao(), ctx);
    ASSERT_TRUE(r.ok) << hook->texts().join(QLatin1Char('|')).toStdString();
    EXPECT_TRUE(r.serieVenda);
    const QString idCompra = Valor(QStringLiteral("select ID_NFCOMPRA from TB_NFCOMPRA"));
    EXPECT_EQ(Valor(QStringLiteral("select NF_NUMERO from TB_NFCOMPRA")), QStringLiteral("150"));
    // The window's dataset must show the number too, not just the table.
    EXPECT_EQ(d.CDSNFCOMPRA().fieldByName(QStringLiteral("NF_NUMERO")).asInteger(), 150);
    // Read in order: number 150, series 1, model 55, ENT_SAI 0 for an entry, customer 77, status
    // E, nature 3. Payment form and plan are 1 and 1, not the 5 and 3 typed in the purchase.
    // DT_SAIDA takes the purchase's entry date, 21/12.
    EXPECT_EQ(Valor(QStringLiteral(
                  "select NF_NUMERO || '/' || NF_SERIE || '/' || NF_MODELO || '/' || ENT_SAI || '/' || "
                  "ID_CLIENTE || '/' || STATUS || '/' || ID_NATOPE || '/' || ID_FMAPGTO || '/' || "
                  "ID_PARCELA || '/' || DT_EMISSAO || '/' || DT_SAIDA from TB_NFVENDA")),
              QStringLiteral("150/1/55/0/77/E/3/1/1/2026-12-20/2026-12-21"));
    EXPECT_EQ(Valor(QStringLiteral("select NF_PROXIMA from TB_NFVENDA_GEN_ID where NF_SERIE = '1'")),
              QStringLiteral("151"));
    // The pending NF-e row names the purchase; the issuing lists it as an entry NF-e of the supplier.
    const QString idVenda = Valor(QStringLiteral("select ID_NFVENDA from TB_NFVENDA"));
    // No entry time was typed, so HR_EMISSAO is null. Without the coalesce the null would turn the
    // whole joined text into null, and Valor would answer an empty text.
    EXPECT_EQ(Valor(QStringLiteral(
                  "select ID_NFVENDA || '/' || ID_NFCOMPRA || '/' || TIPO || '/' || AMBIENTE || '/' || "
                  "EMISSAO || '/' || coalesce(HR_EMISSAO, 'null') from TB_NFE")),
              idVenda + QLatin1Char('/') + idCompra + QStringLiteral("/0/2/2026-12-20/null"));
    EXPECT_EQ(Valor(QStringLiteral(
                  "select TIPO || '/' || NF_NUMERO || '/' || ID_NFCOMPRA || '/' || CLIENTE from V_NFE")),
              QStringLiteral("0/150/") + idCompra + QStringLiteral("/DISTRIBUIDORA ALFA LTDA"));
    // The NF-e dialog gets the document instead of the success message.
    EXPECT_EQ(idDialogo, idVenda.toInt());
    EXPECT_EQ(numeroDialogo, 150);
    EXPECT_FALSE(hook->texts().contains(QStringLiteral("Dados gravados com sucesso.")));
}

TEST_F(NotaPropriaNFCompra, SemDialogoDeNFeAGravacaoTerminaComAMensagemDeSucesso)
{
    TDadosNFCompra d(Conexao());
    CompraNumeroZero(d);
    // The context has no `aposNotaPropriaNFe`; otherwise this is the purchase of the test above.
    const auto r = FinalizaNFCompra(d, Conexao(), ContextoNotaPropria());
    ASSERT_TRUE(r.ok) << hook->texts().join(QLatin1Char('|')).toStdString();
    EXPECT_TRUE(hook->texts().contains(QStringLiteral("Dados gravados com sucesso.")));
}

TEST_F(NotaPropriaNFCompra, SemSerieAtivaNadaEGravadoEONumeroDigitadoVolta)
{
    // The series row still exists but is inactive, so the lookup must heed the status and not just
    // series and model.
    Executa(QStringLiteral("update TB_NFVENDA_GEN_ID set NF_STATUS = 'I'"));
    TDadosNFCompra d(Conexao());
    CompraNumeroZero(d);
    // With the answers filled in, the writer itself meets the missing series, inside its own save.
    auto ctx = ContextoSerieVenda();
    TGravacaoNFCompra g(d, Conexao(), ctx);
    EXPECT_FALSE(g.Grava());
    EXPECT_TRUE(hook->texts().contains(
        QStringLiteral("Não foi possível encontrar a série/modelo informadas para NF com "
                       "número na sequência na NF de Venda.")))
        << hook->texts().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(Conta(QStringLiteral("TB_NFCOMPRA")), 0);
    EXPECT_EQ(Conta(QStringLiteral("TB_NFVENDA")), 0);
    // The number goes back to the typed 0, which is what asks for a number from the series at the
    // next attempt.
    EXPECT_EQ(d.CDSNFCOMPRA().fieldByName(QStringLiteral("NF_NUMERO")).asInteger(), 0);
}

TEST_F(NotaPropriaNFCompra, UmaFalhaDepoisDaNotaDevolveONumeroDaSerie)
{
    TDadosNFCompra d(Conexao());
    CompraNumeroZero(d);
    auto ctx = ContextoSerieVenda();
    {
        // The insert of the purchase's items fails. The checks after the block want the sale
        // document, its NF-e row and the step of the counter undone together, which holds only if
        // they share the purchase's transaction.
        GatilhoQueFalha falha(QStringLiteral("TB_NFC_ITEM"));
        TGravacaoNFCompra g(d, Conexao(), ctx);
        EXPECT_FALSE(g.Grava());
    }
    EXPECT_EQ(Conta(QStringLiteral("TB_NFVENDA")), 0);
    EXPECT_EQ(Conta(QStringLiteral("TB_NFE")), 0);
    EXPECT_EQ(Valor(QStringLiteral("select NF_PROXIMA from TB_NFVENDA_GEN_ID")), QStringLiteral("150"));
    // Had the dataset kept 150, the second save would treat it as a number typed by the user.
    EXPECT_EQ(d.CDSNFCOMPRA().fieldByName(QStringLiteral("NF_NUMERO")).asInteger(), 0);
    // Pressed again, the save takes the same number.
    TGravacaoNFCompra g(d, Conexao(), ctx);
    // The trigger was dropped when the block ended, so the same datasets and context can now be
    // saved. The rolled-back 150 is used again, leaving no gap in the series.
    ASSERT_TRUE(g.Grava());
    EXPECT_EQ(Valor(QStringLiteral("select NF_NUMERO from TB_NFVENDA")), QStringLiteral("150"));
}

// The NF-e's emission: the entry date and time when they come before the issue date at the server's time;
// else the issue date at the server's time; without an entry time the issue date alone.
struct CasoEmissao
{
    // Becomes the suffix of the test's name, so it must be unique and made of letters, digits or
    // underscores.
    const char *nome;
    QDate entrada;
    QTime hora;
    // The server's clock cannot be foreseen, so true asks only for some time in HR_EMISSAO, while
    // false compares it with the rest of `esperado`.
    bool horaDoServidor;
    const char *esperado; // EMISSAO (and HR_EMISSAO when not the server's)
};

// Runs the SetUp of the base fixture before each case, so a case starts with the series at 150
// again.
class EmissaoNotaPropria : public NotaPropriaNFCompra, public ::testing::WithParamInterface<CasoEmissao>
{
};

TEST_P(EmissaoNotaPropria, DataEHoraDaNFe)
{
    const auto &c = GetParam();
    TDadosNFCompra d(Conexao());
    CompraNumeroZero(d);
    auto &cab = d.CDSNFCOMPRA();
    cab.edit();
    // The issue date stays at 20/12/2026 from CompraDoisItens; the cases move the entry date
    // around it.
    cab.fieldByName(QStringLiteral("DT_ENTRADA")).setValue(QDateTime(c.entrada, QTime()));
    // The window's time editor gives a time.
    if (c.hora.isValid())
        cab.fieldByName(QStringLiteral("HR_ENTRADA")).setValue(c.hora);
    cab.post();
    auto ctx = ContextoSerieVenda();
    TGravacaoNFCompra g(d, Conexao(), ctx);
    ASSERT_TRUE(g.Grava()) << g.UltimoErro().toStdString();
    // The first ten characters of `esperado` are the date, whether or not a time follows.
    EXPECT_EQ(Valor(QStringLiteral("select cast(EMISSAO as varchar(10)) from TB_NFE")),
              QString::fromLatin1(c.esperado).left(10));
    const QString hora = Valor(QStringLiteral("select cast(HR_EMISSAO as varchar(13)) from TB_NFE"));
    // The purchase keeps the entry time it was given.
    EXPECT_EQ(Valor(QStringLiteral("select cast(HR_ENTRADA as varchar(13)) from TB_NFCOMPRA")),
              c.hora.isValid() ? c.hora.toString(QStringLiteral("HH:mm:ss.0000")) : QString());
    // From position 11 on, "2026-12-19 08:30:00.0000" gives 08:30:00.0000. The text "2026-12-20"
    // has ten characters, so nothing remains and HR_EMISSAO must be null.
    if (c.horaDoServidor)
        EXPECT_FALSE(hora.isEmpty());
    else
        EXPECT_EQ(hora, QString::fromLatin1(c.esperado).mid(11));
}

// Entry on the 19th at 8:30 is before the 20th and gives the emission itself. Entry on the 21st is
// later, so the issue date stands with the server's time. Entry on the 19th without a time falls
// back to the issue date with no time at all.
INSTANTIATE_TEST_SUITE_P(
    Casos, EmissaoNotaPropria,
    ::testing::Values(CasoEmissao{"entradaAntes", QDate(2026, 12, 19), QTime(8, 30), false,
                                  "2026-12-19 08:30:00.0000"},
                      CasoEmissao{"entradaDepois", QDate(2026, 12, 21), QTime(8, 30), true, "2026-12-20"},
                      CasoEmissao{"semHora", QDate(2026, 12, 19), QTime(), false, "2026-12-20"}),
    [](const auto &info) { return std::string(info.param.nome); });

TEST_F(NotaPropriaNFCompra, SerieDeFormularioNaoTemLinhaDeNFe)
{
    TDadosNFCompra d(Conexao());
    CompraSerieFormulario(d);
    bool dialogo = false;
    auto ctx = ContextoSerieVenda();
    // The callback is set on purpose, to prove it is passed over when the document is no NF-e.
    // Compare the first test, where the same kind of callback replaces the success message.
    ctx.aposNotaPropriaNFe = [&](int, int) { dialogo = true; };
    TGravacaoNFCompra g(d, Conexao(), ctx);
    ASSERT_TRUE(g.Grava()) << g.UltimoErro().toStdString();
    // 40 is the next number of series 2, not the 150 of series 1.
    EXPECT_EQ(Valor(QStringLiteral("select NF_NUMERO || '/' || NF_MODELO from TB_NFVENDA")),
              QStringLiteral("40/01"));
    EXPECT_EQ(Conta(QStringLiteral("TB_NFE")), 0);
    EXPECT_FALSE(dialogo);
    EXPECT_TRUE(hook->texts().contains(QStringLiteral("Dados gravados com sucesso.")));
}

// The entry document of a printed-form series is printed on its form after the commit, as the store's own
// purchase invoice of its number, in place of the success message.
TEST_F(NotaPropriaNFCompra, SerieDeFormularioImprimeANotaDeEntradaDepoisDaGravacao)
{
    // One record per call of the printing step. `gravada` is filled during the call, because a
    // look at the table after the save could not tell whether printing came before or after the
    // commit.
    struct Impressao
    {
        int numero = 0;
        QString serie, modelo;
        bool confirmar = false, compra = false, gravada = false;
    };
    std::vector<Impressao> impressoes;
    namespace sale_save = tavil::backoffice::sale_save;
    // Starts from the steps in force and replaces the printing alone, so the others keep working
    // as they did.
    sale_save::TEtapasAposGravacaoNFVenda etapas = sale_save::EtapasAposGravacaoNFVenda();
    etapas.imprimeNotaFiscal = [&](int numero, const QString &serie, const QString &modelo, bool confirmar,
                                   bool compra) {
        // printed after the commit: a transaction of its own reads the purchase
        const bool gravada =
            Valor(QStringLiteral("select count(*) from TB_NFCOMPRA where NF_NUMERO = 40 and "
                                 "NF_SERIE = '2' and NF_MODELO = '01'")) == QLatin1String("1");
        impressoes.push_back({numero, serie, modelo, confirmar, compra, gravada});
        return true;
    };
    // The steps are global to the process; the former ones are kept here to be put back.
    const sale_save::TEtapasAposGravacaoNFVenda anteriores =
        sale_save::DefineEtapasAposGravacaoNFVenda(etapas);
    TDadosNFCompra d(Conexao());
    CompraSerieFormulario(d);
    TGravacaoNFCompra g(d, Conexao(), ContextoSerieVenda());
    const bool ok = g.Grava();
    // Restored before the first ASSERT, since a failed ASSERT leaves the test at once. The lambda
    // refers to the local `impressoes`, and left installed it would outlive it and be called by
    // later tests.
    sale_save::DefineEtapasAposGravacaoNFVenda(anteriores);
    ASSERT_TRUE(ok) << g.UltimoErro().toStdString();
    // A second call would mean the form was printed twice. Later lines index the first element,
    // hence the ASSERT.
    ASSERT_EQ(impressoes.size(), 1u);
    EXPECT_EQ(impressoes[0].numero, 40);
    EXPECT_EQ(impressoes[0].serie, QStringLiteral("2"));
    EXPECT_EQ(impressoes[0].modelo, QStringLiteral("01"));
    // The printing is asked to confirm and is told that the document is a purchase.
    EXPECT_TRUE(impressoes[0].confirmar);
    EXPECT_TRUE(impressoes[0].compra);
    EXPECT_TRUE(impressoes[0].gravada);
    EXPECT_FALSE(hook->texts().contains(QStringLiteral("Dados gravados com sucesso.")));
}

TEST_F(NotaPropriaNFCompra, ComplementoEInformacaoAoFiscoDaNotaDeEntrada)
{
    TDadosNFCompra d(Conexao());
    CompraNumeroZero(d);
    auto &cab = d.CDSNFCOMPRA();
    cab.edit();
    // Both fields belong to the purchase header, but the save spreads them: the text goes to
    // TB_NFE_INFFISCO and the sale's id to TB_NFCOMPRA_COMPL.
    cab.fieldByName(QStringLiteral("INFFISCO_INF_ADIC")).setAsString(QStringLiteral("Ajuste de estoque"));
    cab.fieldByName(QStringLiteral("INFFISCO_ID_NFVENDA")).setAsInteger(555);
    cab.post();
    auto ctx = ContextoSerieVenda();
    TGravacaoNFCompra g(d, Conexao(), ctx);
    ASSERT_TRUE(g.Grava()) << g.UltimoErro().toStdString();
    const QString idCompra = QString::number(g.IdNFCompra());
    // The test types no purpose; the 3 comes from the save. The 555 is kept as typed, although no
    // sale with that id exists in TB_NFVENDA.
    EXPECT_EQ(Valor(QStringLiteral(
                  "select ID_NFCOMPRA || '/' || ID_NFVENDA || '/' || FINALIDADE from TB_NFCOMPRA_COMPL")),
              idCompra + QStringLiteral("/555/3"));
    // The tax information hangs on the purchase, with type E and the purchase's id, not on the id
    // of the entry document.
    EXPECT_EQ(
        Valor(QStringLiteral("select TIPO_DOCTO || '/' || ID_DOC || '/' || INF_ADIC from TB_NFE_INFFISCO")),
        QStringLiteral("E/") + idCompra + QStringLiteral("/Ajuste de estoque"));
}

TEST_F(NotaPropriaNFCompra, AlteracaoMantemODocumentoEReligaOCliente)
{
    TDadosNFCompra d(Conexao());
    // The first save already used number 150 and moved the series to 151, the state the last check
    // must find unchanged.
    GravaEAbreAlterada(d, true);
    const QString idVenda = Valor(QStringLiteral("select ID_NFVENDA from TB_NFVENDA"));
    // The customer record was replaced by another with the same documents; the window was not told of the
    // entry document when the purchase was opened again.
    Executa(QStringLiteral("update TB_CLIENTE set STATUS = 'I' where ID_CLIENTE = 77"));
    Executa(QStringLiteral(
        "insert into TB_CLIENTE (ID_CLIENTE, NOME, STATUS) values (78, 'DISTRIBUIDORA ALFA LTDA', "
        "'A')"));
    Executa(QStringLiteral(
        "insert into TB_CLI_PJ (ID_CLIENTE, CNPJ, INSC_ESTAD) values (78, '45.997.418/0001-53', "
        "'PR1234')"));
    // The context leaves the sale series and the customer unset, so the writer has to recognise
    // the entry document from the recorded purchase.
    const auto ctx = ContextoNotaPropria();
    TGravacaoNFCompra g(d, Conexao(), ctx);
    ASSERT_TRUE(g.Grava()) << g.UltimoErro().toStdString()
                           << hook->texts().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(QString::number(g.IdNotaPropria()), idVenda);
    // One row proves that the document was updated and not doubled. It keeps 150, takes the new
    // ESPECIE, and moves from the inactive customer 77 to 78.
    EXPECT_EQ(
        Valor(QStringLiteral("select count(*) || '/' || max(NF_NUMERO) || '/' || max(ID_CLIENTE) || '/' || "
                             "max(ESPECIE) from TB_NFVENDA")),
        QStringLiteral("1/150/78/CAIXA"));
    EXPECT_EQ(Conta(QStringLiteral("TB_NFE")), 1);
    // A change of a numbered purchase takes no further number.
    EXPECT_EQ(Valor(QStringLiteral("select NF_PROXIMA from TB_NFVENDA_GEN_ID")), QStringLiteral("151"));
}

TEST_F(NotaPropriaNFCompra, AlteracaoSemODocumentoDeEntradaParaComMensagem)
{
    TDadosNFCompra d(Conexao());
    // Saved with its own number 1234, so no entry document exists in TB_NFVENDA, while the context
    // below says the purchase belongs to the sale series.
    GravaEAbreAlterada(d, false);
    // ESPECIE was never typed in the first save; the coalesce keeps a null there from emptying the
    // whole text, which would make the comparison at the end meaningless.
    const QString antes =
        Valor(QStringLiteral("select NF_NUMERO || '/' || coalesce(ESPECIE, '') from TB_NFCOMPRA"));
    auto ctx = ContextoSerieVenda();
    hook->clear();
    TGravacaoNFCompra g(d, Conexao(), ctx);
    EXPECT_FALSE(g.Grava());
    EXPECT_TRUE(
        hook->texts().contains(QStringLiteral("A nota fiscal de entrada desta compra não foi encontrada na "
                                              "série de venda.\rA compra não foi alterada.")))
        << hook->texts().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(Conta(QStringLiteral("TB_NFVENDA")), 0);
    // The CAIXA typed in `d` must not have reached the table.
    EXPECT_EQ(Valor(QStringLiteral("select NF_NUMERO || '/' || coalesce(ESPECIE, '') from TB_NFCOMPRA")),
              antes);
}

// Two stations saving entry documents on the same series at once: the first holds its number until the
// second has started its save; each gets its own number and the series moves on twice.
TEST_F(NotaPropriaNFCompra, DuasEstacoesAoMesmoTempoTomamDoisNumeros)
{
    using E = tavil::backoffice::purchase_save::TEtapaGravacaoNFCompra;
    // Makes the overlap of the two saves certain instead of leaving it to chance. The save calls
    // Etapa as it passes its stages, so blocking there holds that station's transaction open.
    struct Sincronia : tavil::backoffice::purchase_save::IObservadorGravacaoNFCompra
    {
        // References, because both stations' observers must share one mutex, one condition and one
        // flag.
        std::mutex &m;
        std::condition_variable &cv;
        bool &segundaComecou;
        bool primeira;
        Sincronia(std::mutex &m, std::condition_variable &cv, bool &s, bool p)
            : m(m), cv(cv), segundaComecou(s), primeira(p)
        {
        }
        void Etapa(E etapa, int, int, const QString &) override
        {
            std::unique_lock l(m);
            // The second station reports as soon as its save starts. It must not wait for anything
            // itself, or the two would hold each other up.
            if (!primeira && etapa == E::Inicio) {
                segundaComecou = true;
                cv.notify_all();
            }
            // The first station stops at the confirmation, with its number taken and not yet
            // committed. The wait releases the mutex, so the second can set the flag; if it was
            // set before, the predicate is already true and there is no waiting.
            if (primeira && etapa == E::Confirmacao)
                cv.wait(l, [&] { return segundaComecou; });
        }
    };
    std::mutex m;
    std::condition_variable cv;
    bool segundaComecou = false;
    bool ok[2] = {false, false};
    const auto params = tavil::test::TestDatabase::instance().params();
    const auto ctx = ContextoSerieVenda();
    // Each thread opens its own connection and datasets, as two machines would. Station 0 is the
    // one that holds its number; each writes its own element of `ok`, so these need no lock.
    const auto estacao = [&](int n) {
        tavil::platform::db::Connection c(params);
        c.open();
        TDadosNFCompra d(c);
        CompraNumeroZero(d);
        Sincronia s(m, cv, segundaComecou, n == 0);
        ok[n] = TGravacaoNFCompra(d, c, ctx, &s).Grava();
    };
    // The second station, kept waiting by the first's number, repeats its statement without pausing.
    auto antigo = tavil::platform::setSleeper([](std::chrono::milliseconds) {});
    std::thread a(estacao, 0);
    std::thread b(estacao, 1);
    a.join();
    b.join();
    tavil::platform::setSleeper(antigo);
    EXPECT_TRUE(ok[0]);
    // On failure the audit rows are shown, since a message from a thread is easier to trace there.
    EXPECT_TRUE(ok[1])
        << Valor(QStringLiteral("select list(DESCRICAO, '|') from TB_FUNC_AUDITORIA_SIS")).toStdString();
    // Which station gets 150 is not checked, only that the numbers are distinct and without a gap.
    // The inner select sorts them, so the list does not depend on the order of the inserts.
    EXPECT_EQ(
        Valor(QStringLiteral("select list(NF_NUMERO, ',') from (select NF_NUMERO from TB_NFVENDA order by "
                             "NF_NUMERO)")),
        QStringLiteral("150,151"));
    EXPECT_EQ(
        Valor(QStringLiteral("select list(NF_NUMERO, ',') from (select NF_NUMERO from TB_NFCOMPRA order by "
                             "NF_NUMERO)")),
        QStringLiteral("150,151"));
    // Two numbers taken from 150 leave 152; a lost update would leave 151.
    EXPECT_EQ(Valor(QStringLiteral("select NF_PROXIMA from TB_NFVENDA_GEN_ID")), QStringLiteral("152"));
}

} // namespace

// The entry document of a customer's return refers to what its save wrote: the store's sale whose line it
// takes back (the sale's key, purpose return) and the document typed by hand; the NF-e reads them in this
// order from V_NFCOMPRA_VINCULO.
TEST_F(NotaPropriaNFCompra, ReferenciasDaNotaDeEntradaSaoAsQueAGravacaoEscreve)
{
    const QString chaveVenda = QStringLiteral("41261211222333000181550010000000451123456785");
    const QString chaveDigitada = QStringLiteral("41261211222333000181650010000000461123456780");
    // SetUp does not empty this table, so the test does it before using the fixed id 9001.
    tavil::test::TestDatabase::instance().emptyTables({QStringLiteral("TB_NFV_ITEM")});
    // The store's own sale: outgoing (ENT_SAI 1), to customer 77, with item 9001 and an NF-e row
    // that holds its key. The three rows together let the return's item lead to that key.
    Executa(QStringLiteral("insert into TB_NFVENDA (ID_NFVENDA, NF_NUMERO, NF_SERIE, NF_MODELO, ID_CLIENTE, "
                           "STATUS, ENT_SAI, DT_EMISSAO) values (900, 45, '1', '55', 77, 'E', 1, '2026-12-10')"));
    Executa(QStringLiteral("insert into TB_NFV_ITEM (ID_NFVITEM, ID_NFVENDA, ID_IDENTIFICADOR, QTD_ITEM, "
                           "VLR_TOTAL) values (9001, 900, 2001, 2, 100)"));
    Executa(QStringLiteral("insert into TB_NFE (ID_REGISTRO, ID_NFE, ID_NFVENDA, TIPO, STATUS) values (900, ?, "
                           "900, '1', '100')"),
            {chaveVenda});
    TDadosNFCompra d(Conexao());
    CompraNumeroZero(d);
    auto &i = d.cdsNFC_Item;
    i.first();
    i.edit();
    // Ties the first item of the purchase to the sale's line. The link is by item, so the sale
    // itself is named nowhere in the typed purchase.
    i.fieldByName(QStringLiteral("ID_ITEM_DEVOLUCAO")).setAsInteger(9001);
    i.fieldByName(QStringLiteral("DEV_TIPO_DOCTO")).setAsString(QStringLiteral("V"));
    i.post();
    auto ctx = ContextoSerieVenda();
    // The document typed by hand comes through the context and not through the datasets; its model
    // 65, its date in December 2026 and its number 46 reappear in the second reference below.
    ctx.vinculosManuais.push_back({0, chaveDigitada, QStringLiteral("65"), QStringLiteral("1"),
                                   QDate(2026, 12, 11), 46, false});
    TGravacaoNFCompra g(d, Conexao(), ctx);
    ASSERT_TRUE(g.Grava()) << g.UltimoErro().toStdString();
    // A reference reads key, model, number, year and month, purpose: 55, 45, 2612 and 4 for the
    // sale dated 10/12/2026. Sorting by ORIGEM puts the reference through the item before the
    // typed one.
    EXPECT_EQ(Valor(QStringLiteral("select list(CHAVE_NFE || ';' || MODELO || ';' || NUMERO || ';' || ANO_MES || "
                                   "';' || FINALIDADE, '|') from (select * from V_NFCOMPRA_VINCULO where "
                                   "ID_NFCOMPRA = %1 order by ORIGEM, ID_VINCULO)")
                        .arg(g.IdNFCompra())),
              chaveVenda + QStringLiteral(";55;45;2612;4|") + chaveDigitada + QStringLiteral(";65;46;2612;4"));
    // Leaves no item of sale 900 behind for the next SetUp, which empties TB_NFVENDA but not this
    // table.
    tavil::test::TestDatabase::instance().emptyTables({QStringLiteral("TB_NFV_ITEM")});
}
