// The component's helpers: the schema of a text, the contingency key and the event stream.

#include <QBuffer>
#include <QDateTime>

#include <gtest/gtest.h>

#include "fiscal/cte/eventos/evento_cte.h"
#include "fiscal/cte/fsc_cte.h"
#include "fiscal/cte/model/cte_tree.h"

using namespace tavil;
using namespace tavil::fiscal;
using namespace tavil::fiscal::cte;

TEST(CTeUtilitarios, IdentificaSchema)
{
    struct Caso
    {
        TModeloCTe modelo;
        const char *texto;
        TSchemaCTe esperado;
    };
    const Caso casos[] = {
        {TModeloCTe::moCTe, "<CTe><infCte Id=\"CTe1\"/></CTe>", TSchemaCTe::schCTe},
        {TModeloCTe::moCTeOS, "<CTeOS><infCte/></CTeOS>", TSchemaCTe::schCTeOS},
        {TModeloCTe::moGTVe, "<GTVe><infCte/></GTVe>", TSchemaCTe::schGTVe},
        {TModeloCTe::moCTe, "<inutCTe><infInut/></inutCTe>", TSchemaCTe::schInutCTe},
        {TModeloCTe::moCTe, "<eventoCTe><infEvento><tpEvento> 610110 </tpEvento></infEvento></eventoCTe>",
         TSchemaCTe::schEventoCTe},
        {TModeloCTe::moCTe, "<eventoCTe><infEvento><tpEvento>110111</tpEvento></infEvento></eventoCTe>",
         TSchemaCTe::schEventoCTe},
        // The delivery-failure events are not among the nine.
        {TModeloCTe::moCTe, "<eventoCTe><infEvento><tpEvento>110190</tpEvento></infEvento></eventoCTe>",
         TSchemaCTe::schErro},
        {TModeloCTe::moCTe, "<eventoCTe><infEvento><tpEvento>999999</tpEvento></infEvento></eventoCTe>",
         TSchemaCTe::schErro},
        {TModeloCTe::moCTe, "<outro/>", TSchemaCTe::schErro},
    };
    TFscCTe cte;
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.texto);
        cte.Configuracoes().GeralCTe.SetModeloDF(c.modelo);
        EXPECT_EQ(cte.IdentificaSchema(QString::fromUtf8(c.texto)), c.esperado);
        EXPECT_EQ(cte.IdentificaSchemaEvento(QString::fromUtf8(c.texto)), TSchemaCTe::schErro);
    }
}

TEST(CTeUtilitarios, ChaveDeContingencia)
{
    const auto dia = [](int d) {
        return platform::TDateTime::fromDateTime(QDateTime(QDate(2026, 12, d), QTime(10, 0)));
    };
    // The sender in São Paulo, contingency form, ICMS of its own.
    TCTe a;
    a.ide.modelo = 57;
    a.ide.toma03.Toma = TpcteTomador::tmRemetente;
    a.rem.CNPJCPF = QStringLiteral("11222333000181");
    a.rem.enderReme.cMun = 3550308;
    a.rem.enderReme.UF = QStringLiteral("SP");
    a.ide.tpEmis = TfscTipoEmissao::teContingencia;
    a.vPrest.vTPrest = platform::Currency::fromDouble(1234.56);
    a.imp.ICMS.ICMS00.vICMS = platform::Currency(100);
    a.ide.dhEmi = dia(5);
    // The sender abroad under FS-DA.
    TCTe b;
    b.ide.modelo = 57;
    b.rem.CNPJCPF = QStringLiteral("11222333000181");
    b.rem.enderReme.UF = QStringLiteral("EX");
    b.ide.tpEmis = TfscTipoEmissao::teFSDA;
    b.vPrest.vTPrest = platform::Currency(5);
    b.ide.dhEmi = dia(22);
    // "Another" taker without toma4: no state and no document.
    TCTe c;
    c.ide.modelo = 57;
    c.ide.toma03.Toma = TpcteTomador::tmOutros;
    c.vPrest.vTPrest = platform::Currency::fromDouble(9.99);
    c.ide.dhEmi = dia(1);
    // A CT-e OS takes its own taker.
    TCTe d;
    d.ide.modelo = 67;
    d.toma.CNPJCPF = QStringLiteral("04252011000110");
    d.toma.enderToma.cMun = 4106902;
    d.toma.enderToma.UF = QStringLiteral("PR");
    d.vPrest.vTPrest = platform::Currency::fromDouble(99.99);
    d.imp.ICMS.ICMSOutraUF.vICMSOutraUF = platform::Currency(7);
    d.ide.dhEmi = dia(31);

    struct Caso
    {
        const TCTe *cte;
        const char *chave;
    };
    const Caso casos[] = {{&a, "352112223330001810000000012345612059"},
                          {&b, "995000000000000000000000000050022222"},
                          {&c, "00000000000099922010"},
                          {&d, "410042520110001100000000000999921312"}};
    for (const Caso &k : casos) {
        SCOPED_TRACE(k.chave);
        EXPECT_EQ(TFscCTe::GerarChaveContingencia(*k.cte), QString::fromLatin1(k.chave));
    }
}

TEST(CTeUtilitarios, GravarStreamEscreveOEvento)
{
    TFscCTe cte;
    TInfEvento &ev = cte.EventoCTe().New().InfEvento;
    ev.chCTe = QStringLiteral("35240311222333000181570010000001231000012340");
    ev.CNPJ = QStringLiteral("11222333000181");
    ev.tpEvento = TfscTpEvento::teCancelamento;
    ev.nSeqEvento = 1;
    ev.detEvento.nProt = QStringLiteral("135240000000001");
    ev.detEvento.xJust = QStringLiteral("Emitido por engano ção");
    QBuffer buffer;
    buffer.setData("conteúdo anterior");
    ASSERT_TRUE(cte.GravarStream(buffer));
    const QString texto = QString::fromUtf8(buffer.data());
    EXPECT_TRUE(texto.contains(QStringLiteral("<eventoCTe"))) << texto.toStdString();
    EXPECT_TRUE(texto.contains(QStringLiteral("<tpEvento>110111</tpEvento>")));
    EXPECT_FALSE(texto.contains(QStringLiteral("anterior")));
}
