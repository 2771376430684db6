#include <gtest/gtest.h>

#include "backoffice/documents/sale/model/dados_nfvenda.h"
#include "backoffice/documents/sale/model/rotinas_nfvenda.h"
#include "impostos_fixture.h"

namespace {

using tavil::backoffice::sale::TDadosNFVenda;
using tavil::platform::Currency;
using tavil::test::venda::R;

// Reads the current record, so the caller must first place the cursor on the line it means.
QString status(TDadosNFVenda &d)
{
    return d.cdsNFV_Item.fieldByName(QStringLiteral("STATUSGRAVACAO")).asString();
}

// A recorded line as the loading copies it in: status "U".
void linhaGravada(TDadosNFVenda &d, int num, const char *total)
{
    // Appends directly instead of through NovaLinha, whose lines end up marked "I". INCLUIR_FATURA
    // is a required field and has to be filled before the post.
    d.cdsNFV_Item.append();
    d.cdsNFV_Item.fieldByName(QStringLiteral("NUM_ITEM")).setAsInteger(num);
    d.cdsNFV_Item.fieldByName(QStringLiteral("STATUSGRAVACAO")).setAsString(QStringLiteral("U"));
    d.cdsNFV_Item.fieldByName(QStringLiteral("INCLUIR_FATURA")).setAsString(QStringLiteral("S"));
    d.cdsNFV_Item.fieldByName(QStringLiteral("VLR_TOTPROD")).setAsCurrency(R(total));
    d.cdsNFV_Item.post();
}

TEST(DadosNFVenda, NovaNotaComValoresIniciais)
{
    TDadosNFVenda d;
    d.NovaNota();
    ASSERT_EQ(d.CDSNFVENDA.recordCount(), 1);
    for (const char *campo : {"VLR_FRETE", "VLR_SEGURO", "VLR_DESC", "VLR_DESP", "VLR_IPI"})
        EXPECT_EQ(d.CDSNFVENDA.fieldByName(QString::fromLatin1(campo)).asCurrency(), Currency()) << campo;
    EXPECT_EQ(d.CDSNFVENDA.fieldByName(QStringLiteral("ENT_SAI")).asString(), QStringLiteral("1"));
    EXPECT_TRUE(d.CDSNFVENDA.fieldByName(QStringLiteral("DT_SAIDA")).isNull());
    EXPECT_TRUE(d.cdsNFV_Item.isEmpty());
    EXPECT_TRUE(d.cdsNFV_Item.fieldByName(QStringLiteral("INCLUIR_FATURA")).required());
}

TEST(DadosNFVenda, SituacaoDeGravacaoDasLinhas)
{
    TDadosNFVenda d;
    d.NovaNota();
    linhaGravada(d, 1, "100");
    linhaGravada(d, 2, "50");
    // linhaGravada does not touch this counter, so it is set by hand to the last number used
    // before NovaLinha runs.
    d.estado.wnum_item = 2; // the loading numbers the recorded lines
    d.NovaLinha();
    d.cdsNFV_Item.fieldByName(QStringLiteral("VLR_TOTPROD")).setAsCurrency(R("25"));
    d.cdsNFV_Item.post();
    EXPECT_EQ(status(d), QStringLiteral("I"));
    EXPECT_EQ(d.SOMAPRODUTOS(), R("175"));

    // A recorded line opened and posted without change still goes back as "U"; an odd mark becomes "U".
    d.cdsNFV_Item.first();
    d.cdsNFV_Item.edit();
    d.cdsNFV_Item.fieldByName(QStringLiteral("STATUSGRAVACAO")).setAsString(QStringLiteral("X"));
    d.cdsNFV_Item.post();
    EXPECT_EQ(status(d), QStringLiteral("U"));

    // A recorded line deleted stays marked "D", hidden from the lines and the totals; a new one goes.
    d.ExcluiLinha();
    EXPECT_EQ(d.cdsNFV_Item.recordCount(), 2);
    EXPECT_EQ(d.SOMAPRODUTOS(), R("75"));
    d.cdsNFV_Item.setFiltered(false);
    EXPECT_EQ(d.cdsNFV_Item.recordCount(), 3);
    EXPECT_TRUE(d.cdsNFV_Item.locate(QStringLiteral("NUM_ITEM"), 1));
    EXPECT_EQ(status(d), QStringLiteral("D"));
    d.cdsNFV_Item.setFiltered(true);
    d.cdsNFV_Item.last();
    d.ExcluiLinha();
    d.cdsNFV_Item.setFiltered(false);
    EXPECT_EQ(d.cdsNFV_Item.recordCount(), 2);
    // The filter is still off here, and the line marked "D" is among the two returned.
    EXPECT_EQ(d.LinhasImpostos().size(), 2u);
}

TEST(DadosNFVenda, AjudantesDaNota)
{
    using namespace tavil::backoffice::sale;
    TDadosNFVenda d;
    d.NovaNota();
    d.CDSNFVENDA.edit();
    d.CDSNFVENDA.fieldByName(QStringLiteral("VLR_TOTAL")).setAsCurrency(R("100"));
    d.CDSNFVENDA.post();
    EXPECT_EQ(SomaParcelas(d, 3), Currency()); // no receivables
    for (const char *v : {"40", "40", "30,004"}) {
        d.CDSCONTA_RECEBER.append();
        d.CDSCONTA_RECEBER.fieldByName(QStringLiteral("VLR_CTAREC")).setAsCurrency(R(v));
        d.CDSCONTA_RECEBER.post();
    }
    // 40 + 40 + 30,004 = 110,004, which is 10,004 above the invoice's 100; the result comes out in
    // whole cents as 10.
    EXPECT_EQ(SomaParcelas(d, 3), R("10"));
    EXPECT_EQ(SomaParcelas(d, 0), Currency()); // no plan and no interest
    d.CDSCONTA_RECEBER.last();
    d.CDSCONTA_RECEBER.edit();
    // Brings the receivables to exactly 100, so no difference is left.
    d.CDSCONTA_RECEBER.fieldByName(QStringLiteral("VLR_CTAREC")).setAsCurrency(R("20"));
    d.CDSCONTA_RECEBER.post();
    EXPECT_EQ(SomaParcelas(d, 3), Currency());

    EXPECT_EQ(CFOPVendaInterna(true, QStringLiteral("5102")), QStringLiteral("5102"));
    // With false the first digit 5 becomes 6 and the rest stays.
    EXPECT_EQ(CFOPVendaInterna(false, QStringLiteral("5102")), QStringLiteral("6102"));
    DefineObsAnterior(d, QStringLiteral("obs"));
    EXPECT_EQ(d.estado.FObsAnterior, QStringLiteral("obs"));
    // The option's leading digit tells these cases apart: 1, 2 and 9 count as informed, while 0,
    // an empty text and a letter do not.
    for (const char *t :
         {"1 - Operação Presencial", "2 - Operação não presencial, pela Internet", "9 - outros"})
        EXPECT_TRUE(IndicadorPresencaInformado(QString::fromUtf8(t))) << t;
    for (const char *t : {"0 - Não se aplica", "", "X"})
        EXPECT_FALSE(IndicadorPresencaInformado(QString::fromUtf8(t))) << t;
}

TEST(DadosNFVenda, TextosDoSimplesNacional)
{
    using tavil::backoffice::sale::TextosSimplesNacional;
    // The first two lines of the old note, x and y, give way to the legal block, and the third,
    // the user's, is kept. 2,5 % of 1000 gives the 25,00 of the credit line.
    const QString credito = TextosSimplesNacional(QStringLiteral("x\ny\nNota do usuário"),
                                                  QStringLiteral("1"), R("1000"), R("2,5"));
    const QStringList l = credito.split(QLatin1Char('\n'));
    ASSERT_EQ(l.size(), 6);
    EXPECT_EQ(l[0], QStringLiteral("I-DOC.EMITIDO P/ME OU EPP OPTANTE P/SIMPLES NACIONAL "));
    EXPECT_EQ(l[1], QStringLiteral("II-NÃO GERA DIREITO A CRÉDITO FISCAL DE IPI "));
    EXPECT_EQ(l[2], QStringLiteral("PERMITE APROVEITAMENTO CRÉDITO ICMS VALOR R$ 25,00 "));
    EXPECT_EQ(l[3], QStringLiteral("CORRESPONDENTE ALÍQUOTA DE 2,50% "));
    EXPECT_EQ(l[4], QStringLiteral("NOS TERMOS DO ART. 23 DA LC 123/2006. "));
    EXPECT_EQ(l[5],
              QStringLiteral("Nota do usuário")); // the user's note of line 2 ends below the legal texts
    // A second run changes only the amount and the rate.
    const QString outra = TextosSimplesNacional(credito, QStringLiteral("1"), R("2000"), R("3"));
    const QStringList m = outra.split(QLatin1Char('\n'));
    // Still six lines: the second run rewrites the block of the first instead of adding another. 3
    // % of 2000 gives 60,00.
    ASSERT_EQ(m.size(), 6);
    EXPECT_EQ(m[2], QStringLiteral("PERMITE APROVEITAMENTO CRÉDITO ICMS VALOR R$ 60,00 "));
    EXPECT_EQ(m[3], QStringLiteral("CORRESPONDENTE ALÍQUOTA DE 3,00% "));
    // Without a credit the credit lines are emptied, not removed.
    const QStringList sem =
        TextosSimplesNacional(credito, QStringLiteral("1"), Currency(), R("3")).split('\n');
    // The line count holds, so the user's note keeps its place at index 5 when the credit goes.
    ASSERT_EQ(sem.size(), 6);
    EXPECT_TRUE(sem[2].isEmpty() && sem[3].isEmpty() && sem[4].isEmpty());
    // CRT 2: four lines.
    const QStringList crt2 =
        TextosSimplesNacional(QString(), QStringLiteral("2"), R("1000"), R("2")).split('\n');
    ASSERT_EQ(crt2.size(), 4);
    EXPECT_EQ(crt2[3], QStringLiteral("123/2006. NÃO GERA DIREITO A CRÉDITO FISCAL DE IPI"));
}

} // namespace

#include "backoffice/documents/sale/model/vinculos_nfvenda.h"

namespace {

using namespace tavil::backoffice::sale;

// Writes down each call as text and answers true, so a false result in the test comes from the
// routine under test.
struct LocaisGravados : ILocaisNFVenda
{
    QStringList chamadas;
    bool CarregaDocumento(int codigo, const QString &tabela, const QString &coluna) override
    {
        chamadas << QStringLiteral("carrega %1 %2 %3").arg(codigo).arg(tabela, coluna);
        return true;
    }
    bool SubstituiLocaisDoItem(int n) override { return registra("substitui", n); }
    bool CopiaLocaisParaEditor(int n) override { return registra("copia", n); }
    bool MarcaLocaisComoExcluidos(int n) override { return registra("exclui", n); }
    bool registra(const char *o, int n)
    {
        chamadas << QStringLiteral("%1 %2").arg(QLatin1String(o)).arg(n);
        return true;
    }
};

// Keeps the record number and the test flag of each call and sets the type to tatp_Desconto, which
// the test can recognise as coming from here.
struct TabelaGravada : ITabelaPrecosNFVenda
{
    QList<std::pair<int, bool>> chamadas;
    void Aplicar_TabelaPrecos(tavil::platform::dataset::ClientDataSet &, int recNo, bool testar,
                              TResult_Aplicacao &r) override
    {
        chamadas.append({recNo, testar});
        r.tipo = tatp_Desconto;
    }
};

TEST(VinculosNFVenda, LocaisETabelaDePrecos)
{
    TDadosNFVenda d;
    d.NovaNota();
    linhaGravada(d, 1, "10");
    linhaGravada(d, 2, "20");
    d.cdsNFV_Item.first();
    d.cdsNFV_Item.edit();
    d.cdsNFV_Item.fieldByName(QStringLiteral("CONTROLA_LOCAIS")).setAsString(QStringLiteral("S"));
    d.cdsNFV_Item.post();

    LocaisGravados locais;
    CarregaLocaisDaNota(locais, 77);
    EXPECT_TRUE(carregarLocaisParaAlteracao(d, locais));
    EXPECT_FALSE(atualizarProdutoLocais(locais, QStringLiteral("N"), 1));
    EXPECT_TRUE(atualizarProdutoLocais(locais, QStringLiteral("S"), 1));
    d.cdsNFV_Item.last();
    EXPECT_FALSE(carregarLocaisParaAlteracao(d, locais)); // line 2 keeps no locations
    marcarLocalComoExcluido(d, locais);
    EXPECT_EQ(locais.chamadas, (QStringList{QStringLiteral("carrega 77 TB_NFV_ITEM_LOCAIS ID_NFVITEM"),
                                            QStringLiteral("copia 1"), QStringLiteral("substitui 1"),
                                            QStringLiteral("exclui 2")}));

    // The price table applies with a false flag and the mark "N"; a true flag or an "S" turns it
    // off.
    EXPECT_TRUE(NaturezaOperPrincipal_Aplicar_TabPreco(false, QStringLiteral("N")));
    EXPECT_FALSE(NaturezaOperPrincipal_Aplicar_TabPreco(true, QString()));
    EXPECT_FALSE(NaturezaOperPrincipal_Aplicar_TabPreco(false, QStringLiteral("S")));
    TabelaGravada tabela;
    TResult_Aplicacao r;
    // Starts from another type, so tatp_NaoAlterou below proves that the routine resets the result
    // even when the table is not consulted.
    r.tipo = tatp_Preco;
    Aplicar_TabelaPrecos_Item(d, tabela, false, true, r);
    EXPECT_EQ(r.tipo, tatp_NaoAlterou);
    EXPECT_TRUE(tabela.chamadas.isEmpty());
    Aplicar_TabelaPrecos_Item(d, tabela, true, true, r);
    EXPECT_EQ(r.tipo, tatp_Desconto);
    ASSERT_EQ(tabela.chamadas.size(), 1);
    // The cursor is still on the last line, so record 2 is passed on, together with the test flag.
    EXPECT_EQ(tabela.chamadas[0], std::make_pair(2, true));
}

} // namespace
