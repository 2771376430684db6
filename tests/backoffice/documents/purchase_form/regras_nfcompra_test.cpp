/*
 * Checks the rules around a purchase invoice's number against the test database: duplicates and
 * who may accept them, leaving the number section, the store's own series and their next numbers,
 * and the keys its editors take. Before each test the fixture saves purchase 123, saves and
 * cancels 456, registers three series and logs in an employee without roles. Questions are
 * answered by a recording hook and the supervisor password by a handler that counts its calls, so
 * a test can tell a refusal from a question that was not asked. The last database test reads the
 * buyers' view and the index for duplicates.
 */
#include <gtest/gtest.h>

#include "backoffice/documents/purchase/model/dados_nfcompra.h"
#include "backoffice/documents/purchase/rules/cadastros_nfcompra.h"
#include "backoffice/documents/purchase/rules/regras_nfcompra.h"
#include "backoffice/documents/purchase/save/gravacao_nfcompra.h"
#include "backoffice/registrations/staff/funcionario.h"
#include "compra_form_fixture.h"
#include "platform/dataset/field.h"
#include "platform/db/query.h"
#include "shared/routines/business/parameter_rows.h"
#include "shared/routines/finance/cancela_nota_fiscal.h"
#include "shared/routines/system/program_values.h"
#include "shared/routines/taxes/tax_prompts.h"
#include "shared/routines/text/check_digits.h"
#include "support/recording_message_hook.h"

using namespace tavil;
using namespace tavil::backoffice::purchase_form;
using namespace tavil::test::compra_form;

namespace {

// Compared as a whole with the recorded question, so the accents and the \r between the two
// sentences count.
const QString kDuplicada =
    QStringLiteral("Já existe uma nota fiscal gravada com esse número/modelo/série para "
                   "esse fornecedor.\rDeseja continuar?");

// Everything is rebuilt for each test, because the tests change roles, next numbers and
// parameters. The logged-in employee and the password handler are program-wide, not members.
class RegrasNFCompra : public ::testing::Test
{
protected:
    void SetUp() override
    {
        PreparaFornecedores();
        // Emptied before ANA is saved, so the staff consists of her and whoever a test adds; the
        // buyers test counts on that.
        test::TestDatabase::instance().emptyTables(
            {QStringLiteral("TB_FUNC_PAPEL"), QStringLiteral("TB_FUNCIONARIO")});
        ana = Funcionario(QStringLiteral("ANA"));
        ASSERT_GT(ana, 0);
        shared::CodigoFuncionarioLogado = ana;
        // Purchase 123 of supplier 123, and its 456 cancelled.
        test::items::InsereProduto({1001, 2001, QStringLiteral("PARAFUSO")});
        // The new id is kept because the duplicate lookup must be able to leave out the purchase
        // being edited.
        compra = GravaCompra(123);
        ASSERT_GT(compra, 0);
        // Saved like 123 and then cancelled, so the lookup finds a real row under this number and
        // must pass over it because of its status.
        const int cancelada = GravaCompra(456);
        ASSERT_GT(cancelada, 0);
        ASSERT_TRUE(
            shared::CancelaNotaFiscal(cancelada, QStringLiteral("NFCOMPRA"), ana, false, true, &Conexao()));
        // The last value is the next number: series 1/55 starts at 0, which the start number test
        // relies on. 2/65 is there for the consumer invoice refusal and 99/55 for homologation.
        SerieNFe("1", "55", "A", 0);
        SerieNFe("2", "65", "A", 10);
        SerieNFe("99", "55", "A", 5);
        // The setter hands back the handler it replaces. The new one captures this fixture, so
        // TearDown has to put the old one back before the object is gone.
        m_senha = shared::setSenhaSupervisorTributos([this] {
            ++pedidosSenha;
            return senhaDada;
        });
    }
    void TearDown() override { shared::setSenhaSupervisorTributos(m_senha); }

    // Purchase `numero` (series 1, model 55) of supplier 123 as the purchase window's "Finalizar" records
    // it: one PARAFUSO at 10,00 paid in cash; its id back (0 when the save failed).
    static int GravaCompra(int numero)
    {
        // The order matters: NovaNota creates the header that is edited and posted, NovaLinha then
        // opens the item, and only after both are posted does FinalizaNFCompra save the whole
        // purchase.
        auto &c = Conexao();
        backoffice::purchase::TDadosNFCompra d(c);
        d.NovaNota();
        auto &cab = d.CDSNFCOMPRA();
        cab.edit();
        const auto h = [&](const char *n) -> platform::dataset::Field & {
            return cab.fieldByName(QString::fromLatin1(n));
        };
        h("NF_NUMERO").setAsInteger(numero);
        h("NF_SERIE").setAsString(QStringLiteral("1"));
        h("NF_MODELO").setAsString(QStringLiteral("55"));
        h("ID_FORNEC").setAsInteger(123);
        h("ID_FMAPGTO").setAsInteger(1);
        h("ID_PARCELA").setAsInteger(1);
        h("DT_EMISSAO").setValue(QDateTime(QDate(2026, 12, 2), QTime()));
        h("DT_ENTRADA").setValue(QDateTime(QDate(2026, 12, 2), QTime()));
        h("TIPO_FRETE").setAsString(QStringLiteral("9"));
        const QString chave =
            QStringLiteral("4126124599741800015355001%1112345678").arg(numero, 9, 10, QLatin1Char('0'));
        // The check digit is computed from the digits before it, as they change with numero.
        h("NFE_ORIGEM").setAsString(chave + shared::DigitoModulo11(chave));
        // Header and item have to agree: 1 unit at 10 without discount gives 10 for the item, and
        // the header carries the same 10 as goods and as total.
        h("VLR_TOTPROD").setAsCurrency(platform::Currency(10));
        h("VLR_TOTAL").setAsCurrency(platform::Currency(10));
        cab.post();
        // These two are kept in the window's state, beside the header's dataset.
        d.estado.ComboBoxFrete = QStringLiteral("9 - Sem frete");
        d.estado.EditCFOP = QStringLiteral("1102");
        d.NovaLinha();
        auto &i = d.cdsNFC_Item;
        const auto g = [&](const char *n) -> platform::dataset::Field & {
            return i.fieldByName(QString::fromLatin1(n));
        };
        g("ID_IDENTIFICADOR").setAsInteger(2001);
        g("DESCRICAO").setAsString(QStringLiteral("PARAFUSO"));
        g("UNI_MEDIDA").setAsString(QStringLiteral("UN"));
        g("QTD_ITEM").setAsCurrency(platform::Currency(1));
        g("VLR_UNIT").setAsCurrency(platform::Currency(10));
        g("VLR_TOTPROD").setAsCurrency(platform::Currency(10));
        g("VLR_TOTAL").setAsCurrency(platform::Currency(10));
        g("VLR_DESC").setAsCurrency(platform::Currency(0));
        g("CONVERSOR").setAsCurrency(platform::Currency(1));
        g("OPERACAO").setAsInteger(2);
        g("CFOP").setAsString(QStringLiteral("1102"));
        g("CST").setAsString(QStringLiteral("000"));
        i.post();
        // What the save takes from outside the datasets: the payment texts and the supplier's
        // state registration. idParcela repeats the ID_PARCELA of the header.
        backoffice::purchase_save::TContextoGravacaoNFCompra ctx;
        ctx.gfrNatureza = QStringLiteral("N");
        ctx.textoFormaPagamento = QStringLiteral("Dinheiro");
        ctx.textoParcelamento = QStringLiteral("Nenhum");
        ctx.utilizacaoFormaPagamento = QStringLiteral("N");
        ctx.idParcela = 1;
        ctx.ieFornecedor = QStringLiteral("9012345678");
        const auto r = backoffice::purchase_save::FinalizaNFCompra(d, c, ctx);
        EXPECT_TRUE(r.ok) << r.mensagem.toStdString();
        // The id is read from the header after the save. A failed save gives 0, which the
        // ASSERT_GT in SetUp turns into a stop.
        return r.ok ? d.CDSNFCOMPRA().fieldByName(QStringLiteral("ID_NFCOMPRA")).asInteger() : 0;
    }

    // An employee saved by the employee registration with its roles; its id back.
    static int Funcionario(const QString &nome, QList<int> papeis = {},
                           const QString &status = QStringLiteral("A"))
    {
        // Id 0 loads no stored employee but a blank record to fill in.
        backoffice::DadosFuncionario d = backoffice::CarregaFuncionario(Conexao(), 0);
        d.nome = nome;
        d.uf = QStringLiteral("PR");
        d.status = status;
        d.papeis = std::move(papeis);
        QString erro;
        const int id = backoffice::GravaFuncionario(Conexao(), d, false, &erro);
        EXPECT_GT(id, 0) << erro.toStdString();
        return id;
    }

    // Reads the next number straight from the table, so a test sees what was really stored and not
    // what the rule reported.
    static int Proxima(const char *serie, const char *modelo)
    {
        platform::db::Query q(Conexao());
        q.setSql(QStringLiteral("select NF_PROXIMA, ID_SERMOD from TB_NFVENDA_GEN_ID where NF_SERIE = :S and "
                                "NF_MODELO = :M"));
        q.param(QStringLiteral("S")).setString(QString::fromLatin1(serie));
        q.param(QStringLiteral("M")).setString(QString::fromLatin1(modelo));
        q.open();
        return q.field(QStringLiteral("NF_PROXIMA")).asInteger();
    }

    // Counts how often the password was asked for, whatever the answer.
    int pedidosSenha = 0;
    // The answer the handler gives; false stands for a password that was refused.
    bool senhaDada = false;
    int compra = 0; // purchase 123
    int ana = 0;    // the logged-in employee

private:
    // The handler found at SetUp, kept for TearDown.
    shared::SenhaSupervisorTributos m_senha;
};

} // namespace

TEST_F(RegrasNFCompra, DuplicateLookupTable)
{
    // The id is that of the purchase being edited, with "0" or an empty text for a new one. "*" is
    // replaced below by the id of purchase 123, which is known only at run time. Every part of the
    // key must agree, and a text that is not a number finds no duplicate instead of failing.
    const struct
    {
        const char *numero, *serie, *modelo, *fornec, *id;
        bool esperado;
    } casos[] = {
        {"123", "1", "55", "123", "0", true},  {"123", "1", "55", "123", "", true},
        {"123", "1", "55", "123", "*", false}, // the purchase itself
        {"456", "1", "55", "123", "0", false}, // a cancelled one
        {"0", "1", "55", "123", "0", false},   // number 0 never
        {"", "1", "55", "123", "0", false},    {"abc", "1", "55", "123", "0", false},
        {"123", "2", "55", "123", "0", false}, {"123", "1", "1", "123", "0", false},
        {"123", "1", "55", "3", "0", false},   {"123", "1", "55", "x", "0", false},
    };
    for (const auto &c : casos)
        EXPECT_EQ(ExisteNFDuplicada(Conexao(), QString::fromLatin1(c.numero), QString::fromLatin1(c.serie),
                                    QString::fromLatin1(c.modelo), QString::fromLatin1(c.fornec),
                                    QLatin1String(c.id) == QLatin1String("*") ? QString::number(compra)
                                                                              : QString::fromLatin1(c.id)),
                  c.esperado)
            << c.numero << "/" << c.serie << "/" << c.modelo << " " << c.fornec << " " << c.id;
}

TEST_F(RegrasNFCompra, DuplicateNoOrYesWithoutAuthorityKeepsItRefused)
{
    auto hook = test::RecordingMessageHook::install();
    TRegraDuplicidade regra;
    // Answers are used up one per question, so each call that is going to ask gets its own.
    hook->answers = {platform::AnswerNo};
    // True means the number stays refused. A "No" ends the matter there: the password is not even
    // requested.
    EXPECT_TRUE(regra.VerificaNFDuplicada(Conexao(), "123", "1", "55", "123", "0"));
    EXPECT_EQ(pedidosSenha, 0);
    hook->answers = {platform::AnswerYes};
    // "Yes" leads to the password, which the handler refuses, so the number stays refused and the
    // flag stays false. The next check would therefore ask again.
    EXPECT_TRUE(regra.VerificaNFDuplicada(Conexao(), "123", "1", "55", "123", "0"));
    EXPECT_EQ(pedidosSenha, 1);
    EXPECT_FALSE(regra.PerguntouDuplicada);
    ASSERT_EQ(hook->entries().size(), 2u);
    EXPECT_EQ(hook->entries()[0].text, kDuplicada);
    EXPECT_EQ(hook->entries()[0].caption, QStringLiteral("Atenção"));
    // nothing asked without a duplicate
    EXPECT_FALSE(regra.VerificaNFDuplicada(Conexao(), "123", "1", "55", "123", QString::number(compra)));
    EXPECT_EQ(hook->entries().size(), 2u);
}

TEST_F(RegrasNFCompra, SupervisorYesIsAskedOncePerWindow)
{
    auto hook = test::RecordingMessageHook::install();
    TRegraDuplicidade regra;
    senhaDada = true;
    hook->answers = {platform::AnswerYes};
    // False lets the purchase go on: the answer was "Yes" and the password was given.
    EXPECT_FALSE(regra.VerificaNFDuplicada(Conexao(), "123", "1", "55", "123", "0"));
    EXPECT_TRUE(regra.PerguntouDuplicada);
    EXPECT_EQ(pedidosSenha, 1);
    // Only one answer was supplied. This second call is settled by PerguntouDuplicada, without
    // another question or password.
    EXPECT_FALSE(regra.VerificaNFDuplicada(Conexao(), "123", "1", "55", "123", "0"));
    EXPECT_EQ(hook->entries().size(), 1u);

    // a logged-in supervisor needs no password
    auto supervisor = backoffice::CarregaFuncionario(Conexao(), ana);
    // ANA is the logged-in employee, so giving her the supervisor role changes what the rule finds
    // for the current user.
    supervisor.papeis = {backoffice::kPapelUsuario, backoffice::kPapelSupervisor};
    ASSERT_EQ(backoffice::GravaFuncionario(Conexao(), supervisor, false), ana);
    // Works whether or not the role type already has its row, thanks to the matching clause.
    Executa(Conexao(),
            QStringLiteral("update or insert into TB_FUNC_PAPEL_TIPO_SIS (ID_PAPEL, DESCRICAO) values "
                           "(4, 'Gerente') matching (ID_PAPEL)"));
    // A fresh rule is needed: the first one has its flag set and would ask nothing.
    TRegraDuplicidade outra;
    // With the password now refused, acceptance can only come from the role; the counter staying
    // at 1 confirms it.
    senhaDada = false;
    hook->answers = {platform::AnswerYes};
    EXPECT_FALSE(outra.VerificaNFDuplicada(Conexao(), "123", "1", "55", "123", "0"));
    EXPECT_EQ(pedidosSenha, 1);
}

TEST_F(RegrasNFCompra, NumberSectionExit)
{
    auto hook = test::RecordingMessageHook::install();
    // The base entry is a new purchase on own series 1/55 in production, still without a number.
    // The cases below change it step by step or work on copies.
    TEntradaSecaoNumero e;
    e.serie = QStringLiteral("001");
    e.modelo = QStringLiteral("55");
    e.ambiente = QStringLiteral("1");

    EXPECT_EQ(SaiSecaoNumero(Conexao(), e).saida, TSaidaNumero::NumeroVazio);
    EXPECT_EQ(hook->texts().back(), QStringLiteral("Campo número da nota fiscal deve ser preenchido."));

    // A zero number on an own series is not an error but an offer to use the sales sequence.
    e.numero = QStringLiteral("0");
    hook->answers = {platform::AnswerYes};
    TResultadoSecaoNumero r = SaiSecaoNumero(Conexao(), e);
    EXPECT_EQ(r.saida, TSaidaNumero::SequenciaAceita);
    // The series comes back without its zeros, 001 as 1, which is how it is registered.
    EXPECT_EQ(r.serie, QStringLiteral("1"));
    EXPECT_EQ(hook->entries().back().text,
              QStringLiteral("Deseja gerar a nota de compra \rna sequência numérica da nota de venda?"));
    EXPECT_EQ(hook->entries().back().caption, QStringLiteral("Número da nota zerado"));

    hook->answers = {platform::AnswerNo};
    EXPECT_EQ(SaiSecaoNumero(Conexao(), e).saida, TSaidaNumero::SequenciaRecusada);
    EXPECT_EQ(hook->texts().back(), QStringLiteral("Número inválido para nota fiscal."));

    // Remembered so that the five cases below can be shown to ask nothing.
    const size_t antes = hook->entries().size();
    // Each function changes one thing in the zero-number entry, and each change alone is enough to
    // skip the question: already confirmed, an own invoice, not a new one, a real number, or a
    // series the store does not have.
    for (auto ajusta : std::initializer_list<std::function<void(TEntradaSecaoNumero &)>>{
             [](TEntradaSecaoNumero &x) { x.bconfirmou_emitir_nfvenda = true; },
             [](TEntradaSecaoNumero &x) { x.bNotaFiscal = true; },
             [](TEntradaSecaoNumero &x) { x.notaNova = false; },
             [](TEntradaSecaoNumero &x) { x.numero = QStringLiteral("10"); },
             [](TEntradaSecaoNumero &x) { x.serie = QStringLiteral("3"); }}) {
        TEntradaSecaoNumero x = e;
        ajusta(x);
        EXPECT_EQ(SaiSecaoNumero(Conexao(), x).saida, TSaidaNumero::Segue);
    }
    EXPECT_EQ(hook->entries().size(), antes);

    // The number is still 0 and 2/65 is an own series, yet a consumer invoice is refused instead
    // of being offered the sequence.
    TEntradaSecaoNumero nfce = e;
    nfce.serie = QStringLiteral("2");
    nfce.modelo = QStringLiteral("65");
    EXPECT_EQ(SaiSecaoNumero(Conexao(), nfce).saida, TSaidaNumero::Recusada);
    EXPECT_EQ(hook->texts().back(),
              QStringLiteral("Não é possível lançar nota fiscal de consumidor - NFC-e."));

    // Number 5 is not zero, so the question about the sequence does not apply; series 99 in
    // environment 2 is refused for its own reason. Only the start of the message is compared.
    TEntradaSecaoNumero homologacao = e;
    homologacao.serie = QStringLiteral("99");
    homologacao.numero = QStringLiteral("5");
    homologacao.ambiente = QStringLiteral("2");
    EXPECT_EQ(SaiSecaoNumero(Conexao(), homologacao).saida, TSaidaNumero::Recusada);
    EXPECT_TRUE(hook->texts().back().startsWith(QStringLiteral("Para emitir NFe com numeração")));
}

TEST_F(RegrasNFCompra, OwnSeriesMatchesWithoutLeadingZeros)
{
    // Asserted because the next line dereferences the result.
    ASSERT_TRUE(SeriePropriaAtiva(Conexao(), QStringLiteral("099"), QStringLiteral("55")));
    EXPECT_EQ(SeriePropriaAtiva(Conexao(), QStringLiteral("099"), QStringLiteral("55"))->SerieModelo(),
              QStringLiteral("99/55"));
    // Series 99 exists only in model 55; series and model must both agree.
    EXPECT_FALSE(SeriePropriaAtiva(Conexao(), QStringLiteral("99"), QStringLiteral("65")));
}

TEST_F(RegrasNFCompra, StartNumberOfAnOwnSeries)
{
    auto hook = test::RecordingMessageHook::install();
    // The lookup finds the 1/55 that SetUp registered, so its result can be dereferenced here.
    const int id = SeriePropriaAtiva(Conexao(), QStringLiteral("1"), QStringLiteral("55"))->idSermod;
    // The limits from both sides: 999999999 is one too high and 0 one too low, and texts that are
    // no number are refused in the same way.
    for (const char *invalido : {"999999999", "0", "-3", "abc", ""}) {
        EXPECT_EQ(GravaNumeroInicialSerie(Conexao(), id, QString::fromLatin1(invalido)),
                  TNumeroInicial::Invalido)
            << invalido;
        EXPECT_EQ(hook->texts().back(), QStringLiteral("Número inválido."));
        // A refused value must leave the stored number as SetUp made it, at 0.
        EXPECT_EQ(Proxima("1", "55"), 0);
    }
    // The highest number accepted, one below the first refused above.
    EXPECT_EQ(GravaNumeroInicialSerie(Conexao(), id, QStringLiteral("999999998")), TNumeroInicial::Gravado);
    EXPECT_EQ(hook->texts().back(), QStringLiteral("Dados gravados com sucesso."));
    EXPECT_EQ(Proxima("1", "55"), 999999998);
    // An id without a series is reported as a failure, not as success with nothing written.
    EXPECT_EQ(GravaNumeroInicialSerie(Conexao(), 987654, QStringLiteral("5")), TNumeroInicial::Falhou);
    EXPECT_EQ(hook->texts().back(), QStringLiteral("Não foi possível gravar os dados."));
}

// The own series the number section lists: all of them by series; only model 55 when asked, the series 99 in
// homologation and the active others in production.
TEST_F(RegrasNFCompra, OwnSeriesListedByEnvironment)
{
    const TCadastrosNFCompra cadastros(Conexao());
    // Each call fills a new dataset, so no row of an earlier list remains in the next.
    const auto series = [&](bool soModelo55) {
        platform::dataset::ClientDataSet ds;
        cadastros.CarregaSeriesProprias(ds, soModelo55);
        QStringList r;
        for (ds.first(); !ds.eof(); ds.next())
            r << ds.fieldByName(QStringLiteral("SERIEMODELO")).asString();
        return r;
    };
    // An inactive series, to show that the full list keeps it and the list for model 55 drops it.
    SerieNFe("3", "55", "I", 0);
    // The call's result is false when it succeeds. The parameter has to be stored first because
    // the lists depend on it.
    ASSERT_FALSE(
        shared::GravaParametro(Conexao(), QStringLiteral("NFE-AMBIENTE"), QStringLiteral("1"), QString(), 0));
    EXPECT_EQ(series(false), (QStringList{QStringLiteral("1/55"), QStringLiteral("2/65"),
                                          QStringLiteral("3/55"), QStringLiteral("99/55")}));
    // In production only 1/55 is left: 2/65 has another model, 3/55 is inactive and 99/55 belongs
    // to homologation.
    EXPECT_EQ(series(true), QStringList{QStringLiteral("1/55")});
    ASSERT_FALSE(
        shared::GravaParametro(Conexao(), QStringLiteral("NFE-AMBIENTE"), QStringLiteral("2"), QString(), 0));
    EXPECT_EQ(series(true), QStringList{QStringLiteral("99/55")});
}

TEST(EditoresNumero, SeriesModelAndKeys)
{
    EXPECT_EQ(SerieSemZeros(QStringLiteral("001")), QStringLiteral("1"));
    // A series made only of zeros keeps one of them; removing them all would leave an empty
    // series.
    EXPECT_EQ(SerieSemZeros(QStringLiteral("000")), QStringLiteral("0"));
    EXPECT_EQ(SerieSemZeros(QStringLiteral("U")), QStringLiteral("U"));
    EXPECT_EQ(SerieSemZeros(QString()), QString());
    // Letters are accepted in either case, 1B as well as 1b; a blank inside or an empty text is
    // not a model.
    for (const char *m : {"55", "1", "57", "1B", "1b", "NS"})
        EXPECT_TRUE(ModeloValido(QString::fromLatin1(m))) << m;
    for (const char *m : {"2B", "", "A", "5 5"})
        EXPECT_FALSE(ModeloValido(QString::fromLatin1(m))) << m;
    EXPECT_TRUE(TeclaNumeroAceita(u'7'));
    // Character 8 is the backspace, which must pass the filter or a digit could not be erased.
    EXPECT_TRUE(TeclaNumeroAceita(QChar(8)));
    EXPECT_FALSE(TeclaNumeroAceita(u'a'));
    // Only b, c, d, e and u pass besides the digits, in both cases; the neighbours a and f are
    // tried below.
    for (QChar c : QStringLiteral("bcdeuBCDEU09"))
        EXPECT_TRUE(TeclaSerieAceita(c)) << c.toLatin1();
    for (QChar c : QStringLiteral("aAfZ-"))
        EXPECT_FALSE(TeclaSerieAceita(c)) << c.toLatin1();
}

TEST_F(RegrasNFCompra, BuyersViewAndDuplicateIndex)
{
    // two buyers, one of them inactive
    const int bruno = Funcionario(QStringLiteral("BRUNO"), {2});
    // Same role as BRUNO but inactive. ANA, saved by SetUp, is active without the role, so either
    // condition alone would let in a wrong name.
    Funcionario(QStringLiteral("CARLA"), {2}, QStringLiteral("I"));
    platform::db::Query q(Conexao(), QStringLiteral("select ID_FUNCIONARIO, NOME, DESCRICAO from "
                                                    "V_FUNC_COMPRADOR order by NOME"));
    QStringList linhas;
    for (q.open(); !q.eof(); q.next())
        linhas << q.field(QStringLiteral("NOME")).asString() + u'/' +
                      q.field(QStringLiteral("DESCRICAO")).asString();
    EXPECT_EQ(linhas, QStringList{QStringLiteral("BRUNO/Comprador")});
    q.close();
    // the window's buyer list reads the same view
    const QList<TOpcaoCadastro> compradores = TCadastrosNFCompra(Conexao()).Compradores();
    ASSERT_EQ(compradores.size(), 1);
    EXPECT_EQ(compradores[0].id, bruno);
    EXPECT_EQ(compradores[0].nome, QStringLiteral("BRUNO"));
    // Firebird keeps one row per indexed column in this table, so 4 means an index over four
    // columns, and a missing index would count 0.
    platform::db::Query i(Conexao(), QStringLiteral("select count(*) from RDB$INDEX_SEGMENTS where "
                                                    "RDB$INDEX_NAME = 'IX_TB_NFCOMPRA_DUPLICADA'"));
    i.open();
    EXPECT_EQ(i.field(0).asInteger(), 4);
}
