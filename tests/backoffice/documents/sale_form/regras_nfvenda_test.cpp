/*
 * Checks the rules behind the sale invoice's header and lines: CFOP and destination state, ICMS
 * indicator, typed header values, line numbering and deletion, delivery address and notes. Many
 * rules take a plain input and return a result, so their tests build one valid input and change it
 * case by case. The rules on lines and on instalment interest change a TDadosNFVenda instead, and
 * these tests call NovaNota on it before anything else. Where a rule asks the user, a recording
 * hook supplies the answer and keeps the texts, so the number of questions can be checked.
 */
#include <gtest/gtest.h>

#include "backoffice/documents/sale/model/dados_nfvenda.h"
#include "backoffice/documents/sale/rules/regras_nfvenda.h"
#include "platform/dataset/field.h"
#include "support/recording_message_hook.h"

using namespace tavil;
using namespace tavil::backoffice::sale_form;
using backoffice::sale::TDadosNFVenda;
using platform::Currency;

namespace {

// Stands in for the lookup of registered CFOPs. The list is captured by value, so the returned
// function stays valid after the argument is gone.
std::function<bool(const QString &)> Existentes(QStringList cfops)
{
    return [cfops](const QString &c) { return cfops.contains(c); };
}

// Baseline input: an SP issuer and a customer with another CNPJ, the working CFOP equal to the
// nature's. The two CNPJs must differ, because a customer that is the issuer itself leaves the
// CFOP untouched.
TEntradaCFOPDestino Entrada(const QString &ufCliente, const QString &natureza = QStringLiteral("5102"))
{
    TEntradaCFOPDestino e;
    e.cfopNatureza = natureza;
    e.cfopTrabalho = natureza;
    e.temCliente = true;
    e.cnpjCliente = QStringLiteral("45.997.418/0001-53");
    e.cnpjEmitente = QStringLiteral("11.222.333/0001-81");
    e.ufCliente = ufCliente;
    e.ufEmitente = QStringLiteral("SP");
    return e;
}

// Adds one line and posts it. IncluiLinhaNota leaves the new row open, so the fields can be set at
// once and post closes it. Status "I" is a line new in this invoice and "U" one already recorded;
// ExcluiLinhaNota treats them differently.
void Linha(TDadosNFVenda &d, int identificador, const QString &cfop,
           const QString &status = QStringLiteral("I"))
{
    IncluiLinhaNota(d);
    auto &l = d.cdsNFV_Item;
    l.fieldByName(QStringLiteral("ID_IDENTIFICADOR")).setAsInteger(identificador);
    l.fieldByName(QStringLiteral("CFOP")).setAsString(cfop);
    l.fieldByName(QStringLiteral("STATUSGRAVACAO")).setAsString(status);
    l.post();
}

} // namespace

TEST(AjustaCFOPDestino, CustomerStateDecidesTheFirstDigit)
{
    // MG customer, nature 5102: 6102
    auto r = AjustaCFOPDestino(Entrada(QStringLiteral("MG")), Existentes({QStringLiteral("6102")}));
    EXPECT_EQ(r.cfop, QStringLiteral("6102"));
    EXPECT_TRUE(r.mensagem.isEmpty());
    // 6102 not registered: the message once, 5102 kept
    auto e = Entrada(QStringLiteral("MG"));
    r = AjustaCFOPDestino(e, Existentes({}));
    EXPECT_EQ(r.cfop, QStringLiteral("5102"));
    EXPECT_EQ(r.mensagem,
              QStringLiteral("O cliente informado é de UF diferente da UF do emitente, portanto não pode "
                             "ser alterado para o CFOP 6102.\r\rPor favor verifique a natureza de "
                             "operação informada."));
    // The rule keeps no memory between calls. The caller has to carry mostrouMensagem from the
    // result back into the next input, or the message would appear again.
    e.mostrouMensagem = r.mostrouMensagem;
    r = AjustaCFOPDestino(e, Existentes({}));
    EXPECT_TRUE(r.mensagem.isEmpty());
    EXPECT_EQ(r.cfop, QStringLiteral("5102"));
    // a foreign customer: 5102
    e = Entrada(QStringLiteral("EX"), QStringLiteral("6102"));
    EXPECT_EQ(AjustaCFOPDestino(e, Existentes({QStringLiteral("6102")})).cfop, QStringLiteral("5102"));
    // back in the issuer's state: 5102
    e = Entrada(QStringLiteral("SP"), QStringLiteral("5102"));
    // The nature says 5102 while the working CFOP is still 6102 from an earlier customer. The
    // result returns to 5102 even though the list of registered CFOPs is empty.
    e.cfopTrabalho = QStringLiteral("6102");
    EXPECT_EQ(AjustaCFOPDestino(e, Existentes({})).cfop, QStringLiteral("5102"));
    // "Venda Interna": the interstate customer keeps 5
    e = Entrada(QStringLiteral("MG"));
    e.vendaInterna = true;
    EXPECT_EQ(AjustaCFOPDestino(e, Existentes({QStringLiteral("5102"), QStringLiteral("6102")})).cfop,
              QStringLiteral("5102"));
    // the issuer itself as customer: untouched
    e = Entrada(QStringLiteral("MG"));
    e.cnpjCliente = e.cnpjEmitente;
    EXPECT_FALSE(AjustaCFOPDestino(e, Existentes({QStringLiteral("6102")})).mudou);
    // delivery address in MG of a contributor (ind 1): the customer's own state counts
    e = Entrada(QStringLiteral("SP"));
    e.usaEnderecoEntrega = true;
    e.temEnderecoEntrega = true;
    e.ufEntrega = QStringLiteral("MG");
    // With indicator 9 the delivery state MG decides instead of the customer's SP, so 5102 becomes
    // 6102.
    e.indIEEntrega = QStringLiteral("9");
    EXPECT_EQ(AjustaCFOPDestino(e, Existentes({})).cfop, QStringLiteral("6102"));
}

TEST(DefineEstadoDestino, Cases)
{
    // With no customer at all, the destination is the issuer's own state.
    EXPECT_EQ(DefineEstadoDestino(QStringLiteral("SP"), std::nullopt), QStringLiteral("SP"));
    EXPECT_EQ(DefineEstadoDestino(QStringLiteral("SP"), TClienteDestino{QStringLiteral("MG"), {}, {}}),
              QStringLiteral("MG"));
    // a rural producer without CPF keeps the issuer's state; with CPF takes his city's
    EXPECT_EQ(DefineEstadoDestino(QStringLiteral("SP"),
                                  TClienteDestino{QStringLiteral("MG"), QStringLiteral("PR-123"), {}}),
              QStringLiteral("SP"));
    EXPECT_EQ(DefineEstadoDestino(
                  QStringLiteral("SP"),
                  TClienteDestino{QStringLiteral("MG"), QStringLiteral("pr-123"), QStringLiteral("1")}),
              QStringLiteral("MG"));
    // The issuer is RJ here so that the result can be told apart from a fixed SP: a foreign
    // customer takes the issuer's state.
    EXPECT_EQ(DefineEstadoDestino(QStringLiteral("RJ"), TClienteDestino{QStringLiteral("EX"), {}, {}}),
              QStringLiteral("RJ"));
    EXPECT_EQ(DefineEstadoDestino(QStringLiteral("SP"), TClienteDestino{QStringLiteral("ZZ"), {}, {}}),
              QStringLiteral("SP"));
    // An empty customer state does give SP, even though the issuer is in RJ.
    EXPECT_EQ(DefineEstadoDestino(QStringLiteral("RJ"), TClienteDestino{QString(), {}, {}}),
              QStringLiteral("SP"));
}

TEST(DefineIndicadorIE, Cases)
{
    // Baseline company: indicator 2, registration ISENTO, state SP. The foreign and the recorded
    // cases below start from copies of it.
    TEntradaIndicadorIE pj;
    pj.temCliente = pj.temPJ = true;
    pj.pjIndIE = QStringLiteral("2");
    pj.pjInscEstad = QStringLiteral("ISENTO");
    pj.uf = QStringLiteral("SP");
    TIndicadorIE r = DefineIndicadorIE(pj);
    EXPECT_EQ(r.sIND_IE_DEST, QStringLiteral("2"));
    EXPECT_EQ(r.marcado, TItemContribuinte::Isento);
    EXPECT_TRUE(r.mostraBotao);
    // habilitaIsento is optional, and an empty one equals neither true nor false, so this
    // comparison also proves that a value was set.
    EXPECT_EQ(r.habilitaIsento, true);
    EXPECT_EQ(RotuloContribuinte(r.marcado), QStringLiteral("- Isento"));

    // A customer without company data and without a registration falls to indicator 9,
    // non-contributor. The button stays hidden and habilitaIsento is left without a value, which
    // is not the same as false.
    TEntradaIndicadorIE pessoa;
    pessoa.temCliente = true;
    pessoa.uf = QStringLiteral("MG");
    r = DefineIndicadorIE(pessoa);
    EXPECT_EQ(r.sIND_IE_DEST, QStringLiteral("9"));
    EXPECT_EQ(r.marcado, TItemContribuinte::NaoContribuinte);
    EXPECT_FALSE(r.mostraBotao);
    EXPECT_FALSE(r.habilitaIsento.has_value());

    TEntradaIndicadorIE produtor = pessoa;
    // The only change from the person above is this registration starting with PR, and it turns
    // indicator 9 into 1.
    produtor.rgIE = QStringLiteral("PR0012345");
    r = DefineIndicadorIE(produtor);
    EXPECT_EQ(r.sIND_IE_DEST, QStringLiteral("1"));
    EXPECT_TRUE(r.mostraBotao);
    EXPECT_EQ(RotuloContribuinte(r.marcado), QStringLiteral("- Contribuinte de ICMS"));

    TEntradaIndicadorIE estrangeiro = pj;
    // State EX outweighs the company's own indicator: the 2 in the copied data becomes 9.
    estrangeiro.uf = QStringLiteral("EX");
    r = DefineIndicadorIE(estrangeiro);
    EXPECT_EQ(r.sIND_IE_DEST, QStringLiteral("9"));
    EXPECT_TRUE(r.larguraEstrangeiro);
    EXPECT_FALSE(r.mostraBotao);

    // a recorded invoice read with sTipoCont "N" keeps its own indicator
    TEntradaIndicadorIE gravada = pj;
    gravada.tagForm = 1;
    gravada.sTipoCont = QStringLiteral("N");
    // The invoice says 1 and the company record still says 2. The invoice must win, or opening an
    // old document would change its indicator.
    gravada.indIENota = QStringLiteral("1");
    gravada.pjInscEstad = QStringLiteral("123456");
    r = DefineIndicadorIE(gravada);
    EXPECT_EQ(r.sIND_IE_DEST, QStringLiteral("1"));
    EXPECT_EQ(r.habilitaIsento, false);
}

TEST(CabecalhoNFVenda, DiscountFreightHourPlateSeries)
{
    // A leading minus means a percentage of the base value and no sign means an amount: "-10" on
    // 250 gives 25, while "12,5" is simply 12.50 with a decimal comma. A percentage of a zero base
    // gives zero, and so does text that is not a number.
    EXPECT_EQ(DescontoDigitado(QStringLiteral("-10"), Currency(250)), Currency(25));
    EXPECT_EQ(DescontoDigitado(QStringLiteral("12,5"), Currency(250)), Currency::fromDouble(12.5));
    EXPECT_EQ(DescontoDigitado(QStringLiteral("-10"), Currency()), Currency());
    EXPECT_EQ(DescontoDigitado(QStringLiteral("abc"), Currency(250)), Currency());
    // 3.33 % of 99.99 is 3.329667, which rounds up to 3.33.
    EXPECT_EQ(DescontoDigitado(QStringLiteral("-3,33"), Currency::fromDouble(99.99)),
              Currency::fromDouble(3.33));
    // 1,93 % of 21,50 is 0,41495: rounded to the cent once, 0,41
    EXPECT_EQ(DescontoDigitado(QStringLiteral("-1,93"), Currency::fromDouble(21.5)),
              Currency::fromDouble(0.41));

    // A value above the limit is cut to 999999999 and flagged as invalid, so the caller gets a
    // usable number and can still warn. The limit itself passes without the flag.
    const TValorCabecalho f = LimitaValorCabecalho(Currency(1000000000));
    EXPECT_TRUE(f.invalido);
    EXPECT_EQ(f.valor, Currency(999999999));
    EXPECT_FALSE(LimitaValorCabecalho(Currency(999999999)).invalido);

    EXPECT_FALSE(LeHoraDigitada(QStringLiteral("25:00:00")).valida);
    // An untouched mask is valid but carries no time, so a caller must test hora separately from
    // valida before using it.
    EXPECT_TRUE(LeHoraDigitada(QStringLiteral("  :  :  ")).valida);
    EXPECT_FALSE(LeHoraDigitada(QStringLiteral("  :  :  ")).hora.has_value());
    EXPECT_EQ(LeHoraDigitada(QStringLiteral("08:30:15")).hora, QTime(8, 30, 15));

    // The plate is optional, so empty text passes, but once something is typed a partial plate is
    // refused.
    EXPECT_FALSE(PlacaValida(QStringLiteral("ABC12")));
    EXPECT_FALSE(PlacaValida(QStringLiteral("A")));
    EXPECT_TRUE(PlacaValida(QString()));
    EXPECT_TRUE(PlacaValida(QStringLiteral("ABC1D23")));

    // The highest starting number accepted is 999999998, one below the largest nine-digit number.
    // Zero and text give no value rather than a default.
    EXPECT_FALSE(NumeroInicialSerie(QStringLiteral("999999999")).has_value());
    EXPECT_EQ(NumeroInicialSerie(QStringLiteral("999999998")), 999999998);
    EXPECT_FALSE(NumeroInicialSerie(QStringLiteral("0")).has_value());
    EXPECT_FALSE(NumeroInicialSerie(QStringLiteral("dez")).has_value());
    // The label pads the number with zeros to nine digits.
    EXPECT_EQ(RotuloNumeroNF(120), QStringLiteral("Nº 000000120"));
}

TEST(LinhasNFVenda, LimitsNumberingAndDeletion)
{
    // Model 55 blocks once 990 lines exist, so with 989 there is room for one more. Model 1 never
    // blocks in these cases: at 201 lines it only returns a message, and at 200 not even that.
    EXPECT_TRUE(VerificaLimiteLinhas(QStringLiteral("55"), 990).bloqueia);
    EXPECT_EQ(VerificaLimiteLinhas(QStringLiteral("55"), 990).mensagem,
              QStringLiteral("O limite de itens é 990."));
    EXPECT_FALSE(VerificaLimiteLinhas(QStringLiteral("55"), 989).bloqueia);
    EXPECT_FALSE(VerificaLimiteLinhas(QStringLiteral("1"), 201).bloqueia);
    EXPECT_FALSE(VerificaLimiteLinhas(QStringLiteral("1"), 201).mensagem.isEmpty());
    EXPECT_TRUE(VerificaLimiteLinhas(QStringLiteral("1"), 200).mensagem.isEmpty());

    TDadosNFVenda d;
    d.NovaNota();
    // Status "U" makes this the recorded line; the two after it are new. The deletions below take
    // a different path for each kind.
    Linha(d, 600, QStringLiteral("5102"), QStringLiteral("U"));
    Linha(d, 601, QStringLiteral("5102"));
    Linha(d, 602, QStringLiteral("5102"));
    auto &l = d.cdsNFV_Item;
    ASSERT_EQ(l.recordCount(), 3);
    // the recorded line 1 has a lot and a serial
    d.cdsLoteNFVenda.append();
    // NUM_ITEM ties the lot and the serial to their line. The value 1 is the number of the first
    // line added above.
    d.cdsLoteNFVenda.fieldByName(QStringLiteral("NUM_ITEM")).setAsInteger(1);
    d.cdsLoteNFVenda.fieldByName(QStringLiteral("ID_LOTE")).setAsInteger(70);
    d.cdsLoteNFVenda.fieldByName(QStringLiteral("QTIDADE")).setAsCurrency(Currency(4));
    d.cdsLoteNFVenda.post();
    d.CDSNFV_SERIAL.append();
    d.CDSNFV_SERIAL.fieldByName(QStringLiteral("NUM_ITEM")).setAsInteger(1);
    d.CDSNFV_SERIAL.fieldByName(QStringLiteral("NUM_SERIAL")).setAsString(QStringLiteral("S1"));
    d.CDSNFV_SERIAL.post();

    l.first();
    // ExcluiLinhaNota works on the current row, so the cursor must be placed first. A recorded
    // line is not removed but marked "D" and hidden by the dataset's filter.
    ASSERT_TRUE(ExcluiLinhaNota(d));
    EXPECT_EQ(l.recordCount(), 2); // hidden, kept as "D"
    // The filter is lifted only to look at the hidden row. It has to go back on before the next
    // steps, since their counts and cursor moves expect to see visible lines only.
    l.setFiltered(false);
    EXPECT_EQ(l.recordCount(), 3);
    l.first();
    EXPECT_EQ(l.fieldByName(QStringLiteral("STATUSGRAVACAO")).asString(), QStringLiteral("D"));
    l.setFiltered(true);
    // The lot of the deleted line moves to cdsLoteExclusao with its full quantity, 4, in
    // QTD_ATUALIZAR. The lot and serial lists of the invoice end up empty.
    ASSERT_EQ(d.cdsLoteExclusao.recordCount(), 1);
    EXPECT_EQ(d.cdsLoteExclusao.fieldByName(QStringLiteral("ID_LOTE")).asInteger(), 70);
    EXPECT_EQ(d.cdsLoteExclusao.fieldByName(QStringLiteral("QTD_ATUALIZAR")).asCurrency(), Currency(4));
    EXPECT_TRUE(d.cdsLoteNFVenda.isEmpty());
    EXPECT_TRUE(d.CDSNFV_SERIAL.isEmpty());

    // deleting the last (new) line gives its number to the next line
    l.last();
    // The lines are not renumbered after a deletion: two are visible, yet the last one is still
    // number 3.
    EXPECT_EQ(l.fieldByName(QStringLiteral("NUM_ITEM")).asInteger(), 3);
    ASSERT_TRUE(ExcluiLinhaNota(d));
    EXPECT_EQ(l.recordCount(), 1);
    IncluiLinhaNota(d);
    // One line is visible and the new one gets 3, not 2, because the hidden line still holds
    // number 1. Numbering by the visible count would repeat the number of the remaining line.
    EXPECT_EQ(l.fieldByName(QStringLiteral("NUM_ITEM")).asInteger(), 3);
    // Drops the open row so that the next case starts without a pending insert.
    l.cancel();

    // a line without product is not deleted
    IncluiLinhaNota(d);
    l.post();
    EXPECT_FALSE(ExcluiLinhaNota(d));
}

TEST(LinhasNFVenda, ReplicatesTheWorkingCfopAskingOnce)
{
    auto hook = test::RecordingMessageHook::install();
    TDadosNFVenda d;
    d.NovaNota();
    Linha(d, 600, QStringLiteral("5102"));
    Linha(d, 601, QStringLiteral("5405"));
    Linha(d, 602, QStringLiteral("5405"));
    // A single Yes is prepared for two lines with 5405, which must share one question.
    hook->answers = {platform::AnswerYes};
    ReplicaCFOPItens(d, QStringLiteral("6102"),
                     Existentes({QStringLiteral("6102"), QStringLiteral("6405"), QStringLiteral("5405")}),
                     false);
    QStringList cfops;
    for (d.cdsNFV_Item.first(); !d.cdsNFV_Item.eof(); d.cdsNFV_Item.next())
        cfops << d.cdsNFV_Item.fieldByName(QStringLiteral("CFOP")).asString();
    // After a Yes every line takes the working CFOP whole, so 5405 becomes 6102 and loses its own
    // ending.
    EXPECT_EQ(cfops, (QStringList{QStringLiteral("6102"), QStringLiteral("6102"), QStringLiteral("6102")}));
    EXPECT_EQ(hook->texts().size(), 1);

    // No: only the first digit follows
    hook->clear();
    hook->answers = {platform::AnswerNo};
    TDadosNFVenda e;
    e.NovaNota();
    Linha(e, 600, QStringLiteral("5405"));
    ReplicaCFOPItens(e, QStringLiteral("6102"), Existentes({QStringLiteral("6102"), QStringLiteral("6405")}),
                     false);
    // After a No the line keeps its last three digits and only follows the first, from 5405 to
    // 6405. That CFOP is in the registered list given above.
    EXPECT_EQ(e.cdsNFV_Item.fieldByName(QStringLiteral("CFOP")).asString(), QStringLiteral("6405"));
}

// Imported lines are asked once in the window: after a Yes later replications give them the working CFOP
// without asking, after a No they only take its first digit, still without asking.
TEST(LinhasNFVenda, ImportedLinesAreAskedOnceInTheWindow)
{
    auto hook = test::RecordingMessageHook::install();
    const auto existentes =
        Existentes({QStringLiteral("5102"), QStringLiteral("6102"), QStringLiteral("5405"),
                    QStringLiteral("6405"), QStringLiteral("5403"), QStringLiteral("6403")});
    const auto cfops = [](TDadosNFVenda &d) {
        QStringList r;
        for (d.cdsNFV_Item.first(); !d.cdsNFV_Item.eof(); d.cdsNFV_Item.next())
            r << d.cdsNFV_Item.fieldByName(QStringLiteral("CFOP")).asString();
        return r;
    };
    struct Caso
    {
        int resposta;
        QStringList depois; // the lines after the second replication, to 6403
    };
    // The second replication uses 6403 so that the answers can be told apart: after a Yes the
    // lines become 6403, after a No 5405 turns into 6405.
    for (const Caso &caso : {Caso{platform::AnswerYes, {QStringLiteral("6403"), QStringLiteral("6403")}},
                             Caso{platform::AnswerNo, {QStringLiteral("6405"), QStringLiteral("6405")}}}) {
        hook->clear();
        // The invoice data is created anew for each answer, because the memory of the question
        // lives in its estado and would otherwise leak into the next case.
        TDadosNFVenda d;
        d.NovaNota();
        for (int i = 0; i < 2; ++i) {
            Linha(d, 600 + i, QStringLiteral("5405"));
            d.cdsNFV_Item.edit();
            // This field is what makes the line count as imported; the rest is set up like an
            // ordinary line.
            d.cdsNFV_Item.fieldByName(QStringLiteral("IMPORTACAO_TIPO")).setAsString(QStringLiteral("2"));
            d.cdsNFV_Item.post();
        }
        hook->answers = {caso.resposta};
        ReplicaCFOPItens(d, QStringLiteral("6102"), existentes, false);
        EXPECT_EQ(hook->texts().size(), 1);
        // Two flags carry the decision to later calls: one says the question was asked, the other
        // whether the answer was Yes. Both are needed, since a No would otherwise look like a
        // question never asked.
        EXPECT_TRUE(d.estado.bPerguntouDAV);
        EXPECT_EQ(d.estado.bCfop_atribuir_itensDAV, caso.resposta == platform::AnswerYes);
        // the lines back to an ICMS-ST CFOP, then another nature: no question this time
        for (d.cdsNFV_Item.first(); !d.cdsNFV_Item.eof(); d.cdsNFV_Item.next()) {
            d.cdsNFV_Item.edit();
            d.cdsNFV_Item.fieldByName(QStringLiteral("CFOP")).setAsString(QStringLiteral("5405"));
            d.cdsNFV_Item.post();
        }
        ReplicaCFOPItens(d, QStringLiteral("6403"), existentes, false);
        // The hook was not cleared between the two replications, so a count still at 1 means the
        // second one asked nothing.
        EXPECT_EQ(hook->texts().size(), 1) << hook->texts().join(QLatin1Char('|')).toStdString();
        EXPECT_EQ(cfops(d), caso.depois);
    }
}

TEST(A1NaoMovimenta, OnlyModel1InMgOrRoOnce55Exists)
{
    // The passing case has state MG, model 1 and the last argument true. The next three fail on
    // the flag, the state and the model in turn.
    EXPECT_TRUE(A1NaoMovimenta(QStringLiteral("MG"), QStringLiteral("1"), true));
    EXPECT_FALSE(A1NaoMovimenta(QStringLiteral("MG"), QStringLiteral("1"), false));
    EXPECT_FALSE(A1NaoMovimenta(QStringLiteral("SP"), QStringLiteral("1"), true));
    EXPECT_FALSE(A1NaoMovimenta(QStringLiteral("RO"), QStringLiteral("55"), true));
}

TEST(DescontaJurosDasDespesas, RecordedInvoiceOnly)
{
    TDadosNFVenda d;
    d.NovaNota();
    auto &c = d.CDSNFVENDA;
    c.edit();
    c.fieldByName(QStringLiteral("VLR_JUROS_PARCELAMENTO")).setAsCurrency(Currency(3));
    c.fieldByName(QStringLiteral("VLR_DESP")).setAsCurrency(Currency(10));
    c.post();
    // Tag has not been set to 1 yet, so the call must leave the expenses at 10.
    DescontaJurosDasDespesas(d);
    EXPECT_EQ(c.fieldByName(QStringLiteral("VLR_DESP")).asCurrency(), Currency(10));
    d.estado.Tag = 1;
    // Now 10 less the interest of 3 gives 7. The rule writes into VLR_DESP itself, so each further
    // call subtracts again.
    DescontaJurosDasDespesas(d);
    EXPECT_EQ(c.fieldByName(QStringLiteral("VLR_DESP")).asCurrency(), Currency(7));
    c.edit();
    c.fieldByName(QStringLiteral("VLR_JUROS_PARCELAMENTO")).setAsCurrency(Currency(20));
    c.post();
    DescontaJurosDasDespesas(d);
    // Interest of 20 against the remaining 7 would give -13; the result stops at zero.
    EXPECT_EQ(c.fieldByName(QStringLiteral("VLR_DESP")).asCurrency(), Currency());
}

TEST(AplicaEnderecoEntrega, StateAddressAndNoticeOnce)
{
    // Baseline that triggers the notice: a new invoice, a delivery address in MG, customer and
    // issuer in SP. No indicator is set, and that does not hold the notice back.
    TEntradaEnderecoEntrega e;
    e.marcado = true;
    e.temEndereco = true;
    e.idEndereco = 72;
    e.ufEntrega = QStringLiteral("MG");
    e.ufCliente = QStringLiteral("SP");
    e.ufEmitente = QStringLiteral("SP");
    e.notaNova = true;
    TEnderecoEntregaAplicado r = AplicaEnderecoEntrega(e);
    EXPECT_EQ(r.uf, QStringLiteral("MG"));
    EXPECT_EQ(r.iID_END_CMPL, 72);
    EXPECT_TRUE(r.mensagem.startsWith(QStringLiteral("Endereço de Entrega do Cliente é diferente")));
    // The result reports that the notice was shown, and the caller hands the flag back in the next
    // input to keep it from repeating.
    EXPECT_TRUE(r.mensagemExibida);
    const struct
    {
        const char *caso;
        std::function<void(TEntradaEnderecoEntrega &)> muda;
        bool mensagem;
    } casos[] = {
        {"already shown", [](TEntradaEnderecoEntrega &x) { x.mensagemExibida = true; }, false},
        {"recorded or cloned", [](TEntradaEnderecoEntrega &x) { x.notaNova = false; }, false},
        {"contributor", [](TEntradaEnderecoEntrega &x) { x.indIECliente = QStringLiteral("1"); }, false},
        {"same state", [](TEntradaEnderecoEntrega &x) { x.ufEntrega = QStringLiteral("sp"); }, false},
        {"non-contributor elsewhere",
         [](TEntradaEnderecoEntrega &x) { x.indIECliente = QStringLiteral("9"); }, true},
    };
    for (const auto &c : casos) {
        // Each case changes one field in a copy of the baseline, so a lost or unexpected notice
        // points to that field alone. The lower-case "sp" shows that states are compared without
        // regard to case.
        TEntradaEnderecoEntrega x = e;
        c.muda(x);
        EXPECT_EQ(!AplicaEnderecoEntrega(x).mensagem.isEmpty(), c.mensagem) << c.caso;
        // Suppressing the notice must not drop the address: its id, 72, is applied in every case.
        EXPECT_EQ(AplicaEnderecoEntrega(x).iID_END_CMPL, 72) << c.caso;
    }
    // switched off or without an address: the customer's state, no address
    e.marcado = false;
    r = AplicaEnderecoEntrega(e);
    EXPECT_EQ(r.uf, QStringLiteral("SP"));
    EXPECT_EQ(r.iID_END_CMPL, 0);
    EXPECT_TRUE(r.mensagem.isEmpty());
    // The option alone is not enough. Marked but without an address, the id must still be 0.
    e.marcado = true;
    e.temEndereco = false;
    EXPECT_EQ(AplicaEnderecoEntrega(e).iID_END_CMPL, 0);
}

// The rule returns the complete new text, not just the part added, and no value when there is
// nothing to add. A caller must therefore keep the current text when the result is empty.
TEST(AnexaObservacaoNatureza, OnceAndOnlyWhenMissing)
{
    const QString obs = QStringLiteral("ICMS RECOLHIDO POR ST");
    EXPECT_EQ(AnexaObservacaoNatureza(QString(), obs, QString()), obs);
    // Leading blanks of the note are cut and one space joins it to the existing text.
    EXPECT_EQ(AnexaObservacaoNatureza(QStringLiteral("PEDIDO 12"), QStringLiteral("  ") + obs, QString()),
              QStringLiteral("PEDIDO 12 ") + obs);
    EXPECT_FALSE(AnexaObservacaoNatureza(QStringLiteral("PEDIDO 12 ") + obs, obs, QString()).has_value());
    // The note is missing from the text here, but the third argument already equals it, and that
    // alone stops it from being added.
    EXPECT_FALSE(AnexaObservacaoNatureza(QStringLiteral("PEDIDO 12"), obs, obs).has_value());
    EXPECT_FALSE(
        AnexaObservacaoNatureza(QStringLiteral("PEDIDO 12"), QStringLiteral(" "), QString()).has_value());
    // a line of the text found in the observation's first line: already there
    EXPECT_FALSE(
        AnexaObservacaoNatureza(QStringLiteral("X\nRECOLHIDO"), obs + QStringLiteral("\nSEGUNDA"), QString())
            .has_value());
}
