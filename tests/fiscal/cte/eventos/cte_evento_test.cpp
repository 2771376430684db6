// The CT-e event writer and reader: identifiers, the identification fields, every detail group written
// valid against its own schema, alerts, file names, and reading answers and stored events back.

#include <stdexcept>

#include <gtest/gtest.h>

#include "cte_evento_apoio.h"
#include "fiscal/cte/eventos/evento_cte.h"
#include "fiscal/cte/eventos/ret_evento_cte.h"
#include "schema_check.h"

using namespace tavil;
using namespace tavil::fiscal;
using namespace tavil::fiscal::cte;
using namespace cte_evento;

namespace {

using E = TfscTpEvento;

// Gives the text between the first opening tag of this name and the closing tag that follows it.
// The opening tag is matched with its bracket right after the name, so an element that carries
// attributes is not found.
QString entre(const QString &xml, const QString &tag)
{
    const QString abre = QLatin1Char('<') + tag + QLatin1Char('>');
    const qsizetype i = xml.indexOf(abre);
    // A marker instead of an empty text keeps an absent element apart from one that is present
    // without content, and a failed comparison then prints which of the two it was.
    if (i < 0)
        return QStringLiteral("<ausente>");
    // The search starts at the opening tag, so a closing tag standing earlier in the text cannot
    // be paired with it.
    const qsizetype f = xml.indexOf(QStringLiteral("</") + tag + QLatin1Char('>'), i);
    // The length is the distance from the end of the opening tag to the closing one. For cOrgao
    // holding 51 at position 0 the opening tag takes 8 characters, the closing one starts at 10,
    // and 10 - 0 - 8 gives the two digits.
    return xml.mid(i + abre.size(), f - i - abre.size());
}

// Writes the document and returns its text, leaving the result of GerarXml aside. It suits tests
// whose events are incomplete on purpose: the text can be examined even if alerts were raised. The
// document is not const because writing also fills fields, such as the Id that tests read
// afterwards.
QString gera(TEventoCTe &doc)
{
    doc.GerarXml();
    return doc.XmlGerado();
}

} // namespace

TEST(EventoCTe, DesacordoEm400TemIdDe55OrdemEFuso)
{
    TEventoCTe doc;
    doc.Versao = QStringLiteral("4.00");
    const QString chave = chaveCTe(35);
    // New adds the event to the document and returns it, so the helper fills it in place. The same
    // event is reached below as the front of Evento.
    preencheDesacordo(doc.New().InfEvento, chave);
    // GerarXml returns false when there are alerts, so the list is printed with a failure to show
    // which field caused it.
    EXPECT_TRUE(doc.GerarXml()) << doc.ListaDeAlertas.join(QLatin1Char('\n')).toStdString();
    const QString xml = doc.XmlGerado();
    const TInfEvento &ev = doc.Evento.front().InfEvento;
    // The identifier joins the prefix ID, the six digits of the event type, the 44 digits of the
    // key and the sequence number: 2 + 6 + 44 + 3 = 55 characters under 4.00.
    EXPECT_EQ(ev.Id, QStringLiteral("ID610110") + chave + QStringLiteral("001"));
    EXPECT_EQ(ev.Id.size(), 55);
    // The writer's options take the accents out of texts.
    const QString esperado =
        QStringLiteral(
            "<eventoCTe xmlns=\"http://www.portalfiscal.inf.br/cte\" versao=\"4.00\"><infEvento Id=\"") +
        ev.Id + QStringLiteral("\"><cOrgao>35</cOrgao><tpAmb>2</tpAmb><CNPJ>04252011000110</CNPJ><chCTe>") +
        chave +
        QStringLiteral("</chCTe><dhEvento>2026-12-19T14:30:15-03:00</dhEvento><tpEvento>610110</tpEvento>"
                       "<nSeqEvento>1</nSeqEvento><detEvento versaoEvento=\"4.00\"><evPrestDesacordo>"
                       "<descEvento>Prestacao do Servico em Desacordo</descEvento><indDesacordoOper>1"
                       "</indDesacordoOper><xObs>Prestacao do Servico em Desacordo</xObs></evPrestDesacordo>"
                       "</detEvento></infEvento></eventoCTe>");
    // The whole text is compared, not fragments, so this is the check that pins the order of the
    // elements and the absence of extra ones. Both sides become std::string so that a difference
    // prints readably.
    EXPECT_EQ(xml.toStdString(), esperado.toStdString());
    // The schema named here describes the detail group by itself, so that group is cut out of the
    // event first. An empty error text means the validation passed.
    EXPECT_EQ(erroSchemaEm(DetalheDoEvento(xml), kPastaCTe, "evPrestDesacordo_v4.00.xsd").toStdString(), "");
    // With signature values the Signature element follows infEvento and the event meets its schema.
    assinaturaDeForma(doc.Evento.front());
    // The signature values were set after the first writing, so the text has to be generated again
    // before it can hold them. The schema of the complete event is applied to this second text.
    EXPECT_TRUE(doc.GerarXml());
    EXPECT_TRUE(doc.XmlGerado().contains(QStringLiteral("</infEvento><Signature")));
    EXPECT_EQ(erroSchemaEm(doc.XmlGerado(), kPastaCTe, "eventoCTe_v4.00.xsd").toStdString(), "");
}

// The version decides two things at once: how many digits the sequence has in the Id, and whether
// dhEvento carries an offset. Three digits belong to 4.00 alone, while the offset is written under
// both 3.00 and 4.00.
TEST(EventoCTe, SequenciaEFusoPorVersao)
{
    struct Caso
    {
        const char *versao;
        int tamanhoId;
        const char *fimId;
        const char *dh;
    };
    // With a two-digit sequence the Id is 2 + 6 + 44 + 2 = 54 characters long. The version 9.99,
    // which has no rules of its own, must come out in the same form as 2.00: short sequence and no
    // offset.
    const Caso casos[] = {
        {"4.00", 55, "001", "2026-12-19T14:30:15-03:00"}, {"3.00", 54, "01", "2026-12-19T14:30:15-03:00"},
        {"2.00", 54, "01", "2026-12-19T14:30:15"},        {"", 54, "01", "2026-12-19T14:30:15"},
        {"9.99", 54, "01", "2026-12-19T14:30:15"},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.versao);
        TEventoCTe doc;
        doc.Versao = QString::fromLatin1(c.versao);
        preencheDesacordo(doc.New().InfEvento, chaveCTe(35));
        const QString xml = gera(doc);
        // The helper that fills the event is not told the version, so an Id whose length follows
        // the version can be read only after the writing.
        const QString &id = doc.Evento.front().InfEvento.Id;
        EXPECT_EQ(id.size(), c.tamanhoId);
        EXPECT_TRUE(id.endsWith(QString::fromLatin1(c.fimId)));
        EXPECT_EQ(entre(xml, QStringLiteral("dhEvento")), QString::fromLatin1(c.dh));
        // Both attributes are compared with the document's own field as it stands after the
        // writing, so the version on the root and the one on detEvento cannot drift apart.
        EXPECT_TRUE(xml.contains(QStringLiteral("versao=\"") + doc.Versao + QLatin1Char('"')));
        EXPECT_TRUE(xml.contains(QStringLiteral("versaoEvento=\"") + doc.Versao + QLatin1Char('"')));
    }
    // Under 3.00 the sequence is bounded to two digits.
    TEventoCTe doc;
    doc.Versao = QStringLiteral("3.00");
    preencheDesacordo(doc.New().InfEvento, chaveCTe(35));
    // The value 100 is the first that needs a third digit. It must end in an alert that names the
    // field, not in an Id that is silently one character longer.
    doc.Evento.front().InfEvento.nSeqEvento = 100;
    EXPECT_FALSE(doc.GerarXml());
    EXPECT_TRUE(doc.ListaDeAlertas.join(QLatin1Char(' ')).contains(QStringLiteral("nSeqEvento")));
}

TEST(EventoCTe, AutorOrgaoEFusoDoEstado)
{
    struct Caso
    {
        const char *cnpj;
        const char *esperado; // the author element, empty: none
        bool semAlerta;
    };
    // The author's element is chosen by the count of digits once punctuation is gone: 14 give a
    // CNPJ, 11 give a CPF. The third row has 13 digits and yields neither element, without an
    // alert. The last row differs from the first in its final check digit: it is still written,
    // but an alert is raised.
    const Caso casos[] = {
        {"04.252.011/0001-10", "<CNPJ>04252011000110</CNPJ>", true},
        {"123.456.789-09", "<CPF>12345678909</CPF>", true},
        {"0425201100011", "", true},
        {"04252011000111", "<CNPJ>04252011000111</CNPJ>", false},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.cnpj);
        TEventoCTe doc;
        doc.Versao = QStringLiteral("4.00");
        TInfEvento &ev = doc.New().InfEvento;
        // The helper also fills CNPJ, so the author of the case has to be assigned after this call
        // or it would be overwritten.
        preencheDesacordo(ev, chaveCTe(51));
        ev.CNPJ = QString::fromLatin1(c.cnpj);
        // The return value is compared with the flag of the row instead of being required true,
        // since the row with the wrong check digit has to report an alert and still produce its
        // text.
        EXPECT_EQ(doc.GerarXml(), c.semAlerta) << doc.ListaDeAlertas.join(QLatin1Char('\n')).toStdString();
        const QString xml = doc.XmlGerado();
        // The first character of the expected text is its terminator when no author is expected,
        // so this test separates the two kinds of row. In that case both elements must be missing,
        // which also catches a number written under the other name.
        if (*c.esperado) {
            EXPECT_TRUE(xml.contains(QString::fromLatin1(c.esperado)));
        } else {
            EXPECT_FALSE(xml.contains(QStringLiteral("<CNPJ>")));
            EXPECT_FALSE(xml.contains(QStringLiteral("<CPF>")));
        }
        // cOrgao 0 takes the key's state; MT's offset.
        EXPECT_EQ(entre(xml, QStringLiteral("cOrgao")), QStringLiteral("51"));
        // The offset is added to the time and does not shift it: the clock reads 14:30:15 here as
        // it does for state 35, and only the ending changes from -03:00 to -04:00.
        EXPECT_EQ(entre(xml, QStringLiteral("dhEvento")), QStringLiteral("2026-12-19T14:30:15-04:00"));
    }
}

// Alerts do not stop the writing. A field that breaks a rule is reported in the list and turns the
// result false, yet its text still goes into the XML.
TEST(EventoCTe, ObservacaoCurtaEChaveInvalidaSaoAlertas)
{
    TEventoCTe doc;
    doc.Versao = QStringLiteral("4.00");
    TInfEvento &ev = doc.New().InfEvento;
    preencheDesacordo(ev, chaveCTe(35));
    // The ten characters here replace the valid text the helper supplied, so the length of this
    // field is what the first pass has to complain about.
    ev.detEvento.xOBS = QStringLiteral("Curta 1234");
    EXPECT_FALSE(doc.GerarXml());
    EXPECT_TRUE(doc.XmlGerado().contains(QStringLiteral("<xObs>Curta 1234</xObs>")));
    const QString alertas = doc.ListaDeAlertas.join(QLatin1Char('\n'));
    EXPECT_TRUE(alertas.contains(QStringLiteral("Tamanho menor que o mínimo permitido [Curta 1234]")))
        << alertas.toStdString();
    // A key with a wrong check digit.
    QString chave = chaveCTe(35);
    // The last digit is moved up by one, with 9 turning into 0. The outcome is a single digit that
    // differs from the right one for any key, so the length stays at 44 and the check digit alone
    // is wrong.
    chave[43] = QChar(u'0' + (chave[43].digitValue() + 1) % 10);
    ev.chCTe = chave;
    // The observation is made valid again so that the false result of the second pass is owed to
    // the key and not to the short text left from the first.
    ev.detEvento.xOBS = QStringLiteral("Prestação do Serviço em Desacordo");
    // The list is emptied by the caller before the document is written again, so the alerts
    // examined next belong to the second pass.
    doc.ListaDeAlertas.clear();
    EXPECT_FALSE(doc.GerarXml());
    EXPECT_TRUE(doc.ListaDeAlertas.join(QLatin1Char(' ')).contains(QStringLiteral("Chave de CTe inválida")));
}

// Each row fills one kind of detail group and is checked three ways: a fragment of the written
// text, the schema common to events, and the schema of the group itself. A new event type is
// covered by adding a row.
TEST(EventoCTe, CadaGrupoDeDetalheValidoNoSeuSchema)
{
    struct Caso
    {
        E tipo;
        const char *schema;
        // This is a plain function pointer, so it accepts only lambdas without captures. Whatever
        // a row needs from outside must have static storage.
        void (*preenche)(TDetEvento &);
        const char *contem;
    };
    // Characters 20 and 21 of a key hold the document model, after the state, the year and month,
    // and the CNPJ. Putting 55 there makes the key refer to an NF-e, which is what the delivery
    // receipt lists.
    const QString nfe = chaveCTe(35).replace(20, 2, QStringLiteral("55"));
    // Static because the delivery receipt row uses it from a lambda that may not capture. The
    // value is assigned before the loop runs the lambdas.
    static QString chaveNFe;
    chaveNFe = nfe;
    // A row sets the fields it needs and no more, so some of the expected fragments test values
    // nobody assigned here: indDesacordoOper comes out as 1 and the cancellation gets its
    // descEvento without either being set.
    const Caso casos[] = {
        {E::tePrestDesacordo, "evPrestDesacordo_v4.00.xsd",
         [](TDetEvento &d) { d.xOBS = QStringLiteral("Serviço prestado em desacordo"); },
         "<indDesacordoOper>1<"},
        {E::teCancPrestDesacordo, "evCancPrestDesacordo_v4.00.xsd",
         [](TDetEvento &d) { d.nProt = QStringLiteral("135260000012345"); },
         "<nProtEvPrestDes>135260000012345<"},
        {E::teCancelamento, "evCancCTe_v4.00.xsd",
         [](TDetEvento &d) {
             d.nProt = QStringLiteral("135260000012345");
             d.xJust = QStringLiteral("Documento emitido com erro");
         },
         "<descEvento>Cancelamento<"},
        {E::teCCe, "evCCeCTe_v4.00.xsd",
         [](TDetEvento &d) {
             // The four values are the group, the field, the new content and the item number. Zero
             // stands for no item number and leaves nroItemAlterado out, while the 3 in the next
             // correction is padded to 03.
             d.infCorrecao.push_back(
                 {QStringLiteral("ide"), QStringLiteral("xObs"), QStringLiteral("Novo"), 0});
             d.infCorrecao.push_back(
                 {QStringLiteral("infQ"), QStringLiteral("qCarga"), QStringLiteral("2"), 3});
             // The condition text stays empty until its setter is called, so the row cannot skip
             // this. The test DetalhesPorVersaoEPartes shows that the setter supplies a text of
             // 572 characters by itself.
             d.setxCondUso(QStringLiteral("qualquer"));
         },
         "<valorAlterado>2</valorAlterado><nroItemAlterado>03</nroItemAlterado>"},
        {E::teEPEC, "evEPECCTe_v4.00.xsd",
         [](TDetEvento &d) {
             d.xJust = QStringLiteral("Sistema da autoridade fora do ar");
             d.vICMS = platform::Currency::fromDouble(12.5);
             d.vTPrest = platform::Currency::fromDouble(100);
             d.vCarga = platform::Currency::fromDouble(2500.75);
             // The recipient as service taker is written as code 3 inside the toma4 group,
             // together with the state, the CNPJ and the IE set below.
             d.toma = TpcteTomador::tmDestinatario;
             d.UF = QStringLiteral("SP");
             d.CNPJCPF = QStringLiteral("04252011000110");
             // The word ISENTO passes through unchanged, whereas an IE made of digits and dots is
             // reduced to its digits.
             d.IE = QStringLiteral("ISENTO");
             d.UFIni = QStringLiteral("SP");
             d.UFFim = QStringLiteral("RJ");
             d.dhEmi = momento();
         },
         "<toma4><toma>3</toma><UF>SP</UF><CNPJ>04252011000110</CNPJ><IE>ISENTO</IE></toma4>"},
        {E::teMultiModal, "evRegMultimodal_v4.00.xsd",
         [](TDetEvento &d) {
             d.xRegistro = QStringLiteral("Registro do serviço multimodal");
             d.nDoc = QStringLiteral("12345");
         },
         "<nDoc>12345</nDoc>"},
        {E::teGTV, "evGTV_v4.00.xsd",
         [](TDetEvento &d) {
             TInfGTVCollectionItem g;
             g.nDoc = QStringLiteral("12345678901234567890");
             g.id = QStringLiteral("ABCDEFGHIJ1234567890");
             g.dEmi = momento();
             g.nDV = 7;
             // The quantity is written with four decimals, so 3.5 becomes 3.5000, while the values
             // of the kinds below use two: 1000 becomes 1000.00.
             g.qCarga = platform::Currency::fromDouble(3.5);
             g.infEspecie.push_back({TEspecie::teNumerario, platform::Currency::fromDouble(1000)});
             // A zero amount drops vEspecie altogether, so this kind is written with its type code
             // alone.
             g.infEspecie.push_back({TEspecie::teCheque, platform::Currency()});
             g.rem = {QStringLiteral("04252011000110"), QStringLiteral("110.042.490.114"),
                      QStringLiteral("SP"), QStringLiteral("Banco Remetente")};
             g.dest = {
                 QStringLiteral("12345678909"), {}, QStringLiteral("RJ"), QStringLiteral("Loja Destino")};
             d.infGTV.push_back(g);
         },
         "<qCarga>3.5000</qCarga><infEspecie><tpEspecie>1</tpEspecie><vEspecie>1000.00</vEspecie></"
         "infEspecie>"
         "<infEspecie><tpEspecie>2</tpEspecie></infEspecie><rem><CNPJ>04252011000110</CNPJ><IE>110042490114</"
         "IE>"},
        {E::teComprEntrega, "evCECTe_v4.00.xsd",
         [](TDetEvento &d) {
             d.nProt = QStringLiteral("135260000012345");
             d.dhEntrega = momento();
             d.nDoc = QStringLiteral("12345678909");
             d.xNome = QStringLiteral("Recebedor");
             // Coordinates are signed and written with six decimals, so -23.5505 becomes
             // -23.550500.
             d.latitude = -23.5505;
             d.longitude = -46.6333;
             d.hashEntrega = QStringLiteral("AAAAAAAAAAAAAAAAAAAAAAAAAAA=");
             d.dhHashEntrega = momento();
             d.UF = QStringLiteral("SP");
             d.infEntrega.push_back({chaveNFe});
         },
         "<latitude>-23.550500</latitude><longitude>-46.633300</longitude>"},
        {E::teCancComprEntrega, "evCancCECTe_v4.00.xsd",
         [](TDetEvento &d) {
             d.nProt = QStringLiteral("135260000012345");
             // The two protocols differ in their last digits, so exchanging the authorisation's
             // number with the receipt's would make the expected fragment fail.
             d.nProtCE = QStringLiteral("135260000054321");
         },
         "<nProtCE>135260000054321<"},
        {E::teInsucessoEntregaCTe, "evIECTe_v4.00.xsd",
         [](TDetEvento &d) {
             d.nProt = QStringLiteral("135260000012345");
             d.dhTentativaEntrega = momento();
             // The attempt number is padded to three digits, so 2 is written as 002.
             d.nTentativa = 2;
             d.tpMotivo = TtpMotivo::tmRecusa;
             d.hashTentativaEntrega = QStringLiteral("AAAAAAAAAAAAAAAAAAAAAAAAAAA=");
             d.dhHashTentativaEntrega = momento();
             // The event's key belongs to state 35, but the attempt time is expected with -04:00:
             // the offset of the times in this group follows the state given here and not the one
             // of the key.
             d.UF = QStringLiteral("AM");
         },
         "<dhTentativaEntrega>2026-12-19T14:30:15-04:00</dhTentativaEntrega><nTentativa>002</nTentativa>"},
        {E::teCancInsucessoEntregaCTe, "evCancIECTe_v4.00.xsd",
         [](TDetEvento &d) {
             d.nProt = QStringLiteral("135260000012345");
             d.nProtIE = QStringLiteral("135260000054321");
         },
         "<nProtIE>135260000054321<"},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(TpEventoToStr(c.tipo).toStdString());
        TEventoCTe doc;
        doc.Versao = QStringLiteral("4.00");
        TInfEvento &ev = doc.New().InfEvento;
        // The order matters. The helper prepares a complete disagreement event, then the type is
        // changed, then the detail is replaced by a fresh one so that nothing of the disagreement
        // leaks into the group under test. The row's own fields come last.
        preencheDesacordo(ev, chaveCTe(35));
        ev.tpEvento = c.tipo;
        ev.detEvento = TDetEvento{};
        c.preenche(ev.detEvento);
        // The signature values are needed for every row, because the text is also checked against
        // the schema of the complete event.
        assinaturaDeForma(doc.Evento.front());
        EXPECT_TRUE(doc.GerarXml()) << doc.ListaDeAlertas.join(QLatin1Char('\n')).toStdString();
        const QString xml = doc.XmlGerado();
        EXPECT_TRUE(xml.contains(QString::fromUtf8(c.contem))) << xml.toStdString();
        EXPECT_EQ(erroSchemaEm(xml, kPastaCTe, "eventoCTe_v4.00.xsd").toStdString(), "");
        EXPECT_EQ(erroSchemaEm(DetalheDoEvento(xml), kPastaCTe, c.schema).toStdString(), "")
            << xml.toStdString();
    }
}

TEST(EventoCTe, DetalhesPorVersaoEPartes)
{
    // EPEC under 2.00: toma04, neither tpCTe nor dhEmi; an IE with dots as digits.
    TEventoCTe doc;
    doc.Versao = QStringLiteral("2.00");
    // This refers to the event inside the document, so each later change to it or to the version
    // takes effect at the next call of gera. The same event serves the EPEC, closing, correction
    // and delivery receipt checks.
    TInfEvento &ev = doc.New().InfEvento;
    preencheDesacordo(ev, chaveCTe(35));
    ev.tpEvento = E::teEPEC;
    ev.detEvento.UF = QStringLiteral("SP");
    ev.detEvento.IE = QStringLiteral("110.042.490.114");
    ev.detEvento.dhEmi = momento();
    QString xml = gera(doc);
    EXPECT_TRUE(xml.contains(QStringLiteral("<toma04>")));
    EXPECT_TRUE(xml.contains(QStringLiteral("<IE>110042490114</IE>")));
    EXPECT_FALSE(xml.contains(QStringLiteral("<tpCTe>")));
    EXPECT_FALSE(xml.contains(QStringLiteral("<dhEmi>")));
    // Nothing but the version changes between the two writings, so the different group name and
    // the two added elements are due to it. tpCTe was never assigned and appears as 0.
    doc.Versao = QStringLiteral("3.00");
    xml = gera(doc);
    EXPECT_TRUE(xml.contains(QStringLiteral("<toma4>")));
    EXPECT_TRUE(xml.contains(QStringLiteral("<tpCTe>0</tpCTe><dhEmi>2026-12-19T14:30:15-03:00</dhEmi>")));
    // An empty IE: no element.
    ev.detEvento.IE.clear();
    EXPECT_FALSE(gera(doc).contains(QStringLiteral("<IE>")));

    // Closing: a type without a detail group writes an empty detEvento; a correction without item number.
    ev.tpEvento = E::teEncerramento;
    EXPECT_TRUE(gera(doc).contains(QStringLiteral("<detEvento versaoEvento=\"3.00\"></detEvento>")));
    ev.tpEvento = E::teCCe;
    ev.detEvento.infCorrecao.push_back({QStringLiteral("ide"), QStringLiteral("x"), QStringLiteral("y"), 0});
    EXPECT_FALSE(gera(doc).contains(QStringLiteral("nroItemAlterado")));
    // Writing a correction does not fill in the condition text: it is still empty after the
    // previous line generated the event. It appears once the setter is called, even when the
    // setter receives nothing.
    EXPECT_TRUE(ev.detEvento.xCondUso().isEmpty());
    ev.detEvento.setxCondUso({});
    EXPECT_EQ(ev.detEvento.xCondUso().size(), 572);

    // GTV: optional fields left out, parties always written; an invalid IE is no alert by default.
    TEventoCTe gtv;
    gtv.Versao = QStringLiteral("4.00");
    TInfEvento &g = gtv.New().InfEvento;
    preencheDesacordo(g, chaveCTe(35));
    g.tpEvento = E::teGTV;
    // The receiving party is never filled, which is how the test shows that its element is written
    // even so.
    TInfGTVCollectionItem item;
    item.rem = {QStringLiteral("04252011000110"), QStringLiteral("123"), QStringLiteral("SP"),
                QStringLiteral("A")};
    g.detEvento.infGTV.push_back(item);
    xml = gera(gtv);
    EXPECT_TRUE(xml.contains(QStringLiteral("<rem>")));
    EXPECT_TRUE(xml.contains(QStringLiteral("<dest>")));
    for (const char *tag : {"<serie>", "<subserie>", "<placa>", "<RNTRC>"})
        EXPECT_FALSE(xml.contains(QString::fromLatin1(tag))) << tag;
    // The tag EP17 identifies the alert about the IE of the sender, set above to 123. The two
    // passes differ only in the switch that turns this validation on.
    EXPECT_FALSE(gtv.ListaDeAlertas.join(QLatin1Char(' ')).contains(QStringLiteral("EP17")));
    gtv.ValidarInscricoes = true;
    // Emptied so that the alert found below can only come from the pass with validation turned on.
    gtv.ListaDeAlertas.clear();
    gtv.GerarXml();
    EXPECT_TRUE(gtv.ListaDeAlertas.join(QLatin1Char(' ')).contains(QStringLiteral("EP17")));

    // Delivery receipt without coordinates.
    ev.tpEvento = E::teComprEntrega;
    // The event is the one used for EPEC and the correction. Its coordinates were never assigned,
    // so both elements have to be missing, and searching for the bare names covers opening and
    // closing tags.
    doc.Versao = QStringLiteral("4.00");
    xml = gera(doc);
    EXPECT_FALSE(xml.contains(QStringLiteral("latitude")));
    EXPECT_FALSE(xml.contains(QStringLiteral("longitude")));
}

TEST(EventoCTe, NomesDescricoesELista)
{
    TEventoCTe doc;
    // Neither writing nor indexing tolerates a document without events: both throw instead of
    // giving an empty text or a default item. New has to be called first.
    EXPECT_THROW(doc.GerarXml(), std::out_of_range);
    EXPECT_THROW(doc.Items(0), std::out_of_range);
    doc.idLote = 15;
    doc.New().InfEvento.chCTe = chaveCTe(35);
    // A correction's file is named after the batch number, while the cancellation and EPEC files
    // take the key of the event. Both values are therefore set before the names are requested.
    EXPECT_EQ(doc.ObterNomeArquivo(E::teCCe), QStringLiteral("15-cce.xml"));
    EXPECT_EQ(doc.ObterNomeArquivo(E::teCancelamento), chaveCTe(35) + QStringLiteral("-can-eve.xml"));
    EXPECT_EQ(doc.ObterNomeArquivo(E::teEPEC), chaveCTe(35) + QStringLiteral("-ped-epec.xml"));
    // A try block is used instead of EXPECT_THROW because the message is checked too. The failure
    // after the call is reached if a type without a file name returns normally.
    try {
        doc.ObterNomeArquivo(E::tePrestDesacordo);
        ADD_FAILURE() << "sem exceção";
    } catch (const EventoCTeException &e) {
        EXPECT_EQ(e.mensagem(), QStringLiteral("Obter nome do arquivo de Evento não Implementado!"));
    }
    EXPECT_EQ(TInfEvento::DescricaoTipoEvento(E::teNaoMapeado), QStringLiteral("Não Definido"));
    // These descriptions are texts for people and keep their accents, unlike the descEvento
    // written into the XML for the same event type.
    EXPECT_EQ(TInfEvento::DescricaoTipoEvento(E::tePrestDesacordo),
              QStringLiteral("Prestação do Serviço em Desacordo"));
    EXPECT_EQ(TInfEvento::DescricaoTipoEvento(E::teCancelamento), QStringLiteral("CANCELAMENTO DO CT-e"));
    TInfEvento ev;
    EXPECT_TRUE(ev.DescEvento().isEmpty());
    EXPECT_TRUE(ev.TipoEvento().isEmpty());
    // The state is taken from the key, so a key that does not begin with one gives 0. A value
    // assigned explicitly takes precedence over the key, as 91 does below.
    ev.chCTe = QStringLiteral("xx");
    EXPECT_EQ(ev.cOrgao(), 0);
    ev.setcOrgao(91);
    EXPECT_EQ(ev.cOrgao(), 91);
}

TEST(RetEventoCTe, RespostaRegistrada)
{
    const QString chave = chaveCTe(35);
    TRetEventoCTe r;
    r.XML = QStringLiteral(
                "<retEventoCTe versao=\"4.00\" xmlns=\"http://www.portalfiscal.inf.br/cte\"><infEvento "
                "Id=\"ID135260000012345\"><tpAmb>2</tpAmb><verAplic>SP-4.00</verAplic><cOrgao>35</cOrgao>"
                "<cStat>135</cStat><xMotivo>Evento registrado e vinculado a CT-e</xMotivo><chCTe>") +
            chave +
            QStringLiteral(
                "</chCTe><tpEvento>610110</tpEvento><xEvento>Prestacao do Servico em Desacordo</xEvento>"
                "<nSeqEvento>1</nSeqEvento><dhRegEvento>2026-12-19T14:31:02-03:00</dhRegEvento>"
                "<nProt>135260000012345</nProt></infEvento></retEventoCTe>");
    ASSERT_TRUE(r.LerXml());
    EXPECT_EQ(r.versao, QStringLiteral("4.00"));
    // The text has a single cStat, inside infEvento, so this shows that the reader also copies it
    // to the answer itself.
    EXPECT_EQ(r.cStat, 135);
    // Fatal if it fails, because the next line takes the front of the list, which must not be done
    // on an empty one.
    ASSERT_EQ(r.retEvento.size(), 1u);
    const TRetInfEvento &i = r.retEvento.front().RetInfEvento;
    EXPECT_EQ(i.chCTe, chave);
    EXPECT_EQ(i.tpEvento, E::tePrestDesacordo);
    EXPECT_EQ(i.nProt, QStringLiteral("135260000012345"));
    EXPECT_EQ(i.nSeqEvento, 1);
    EXPECT_EQ(i.cOrgao, 35);
    // The offset is dropped: the wall-clock time stays.
    EXPECT_EQ(i.dhRegEvento.toDateTime(), QDateTime(QDate(2026, 12, 19), QTime(14, 31, 2)));
    // Besides the decoded fields, each item keeps the source text of its infEvento element.
    EXPECT_TRUE(i.XML.startsWith(QStringLiteral("<infEvento")));
    // Nothing to read.
    for (const char *texto : {"", "lixo", "<outro/>"}) {
        TRetEventoCTe v;
        v.XML = QString::fromLatin1(texto);
        EXPECT_FALSE(v.LerXml()) << texto;
        EXPECT_TRUE(v.retEvento.empty());
    }
    // An answer root without infEvento gives one empty item.
    TRetEventoCTe vazio;
    vazio.XML = QStringLiteral("<retEventoCTe versao=\"4.00\"/>");
    ASSERT_TRUE(vazio.LerXml());
    // The result counts as read because the root is recognised, so a caller has to look at cStat
    // as well: 0 here means that the answer brought no status.
    ASSERT_EQ(vazio.retEvento.size(), 1u);
    EXPECT_EQ(vazio.retEvento.front().RetInfEvento.cStat, 0);
}

// A stored event holds the request and its answer under one root. The test writes a request, wraps
// both by hand and checks that the reader fills Evento from the first part and retEvento from the
// second.
TEST(RetEventoCTe, EventoEscritoLidoDeVoltaComDetalhes)
{
    TEventoCTe doc;
    doc.Versao = QStringLiteral("4.00");
    TInfEvento &ev = doc.New().InfEvento;
    preencheDesacordo(ev, chaveCTe(51));
    ev.tpEvento = E::teGTV;
    TInfGTVCollectionItem g;
    g.nDoc = QStringLiteral("12345678901234567890");
    g.dEmi = momento();
    g.qCarga = platform::Currency::fromDouble(3.5);
    g.infEspecie.push_back({TEspecie::teMoeda, platform::Currency::fromDouble(10)});
    g.rem = {QStringLiteral("04252011000110"), {}, QStringLiteral("SP"), QStringLiteral("Banco")};
    g.dest = {QStringLiteral("12345678909"), {}, QStringLiteral("RJ"), QStringLiteral("Loja")};
    g.placa = QStringLiteral("ABC1D23");
    ev.detEvento.infGTV.push_back(g);
    const QString xml = gera(doc);
    // The default namespace is declared once on the outer root, so it is removed from the event
    // placed inside. The replacement works on a copy because it changes the string it is called
    // on.
    const QString proc =
        QStringLiteral("<procEventoCTe versao=\"4.00\" xmlns=\"http://www.portalfiscal.inf.br/cte\">") +
        QString(xml).replace(QStringLiteral(" xmlns=\"http://www.portalfiscal.inf.br/cte\""), QString()) +
        QStringLiteral("<retEventoCTe versao=\"4.00\"><infEvento><cStat>135</cStat><chCTe>") + ev.chCTe +
        QStringLiteral("</chCTe><nProt>151260000000001</nProt></infEvento></retEventoCTe></procEventoCTe>");
    TRetEventoCTe r;
    r.XML = proc;
    ASSERT_TRUE(r.LerXml());
    // The request is read into a single event, whereas the answers go into a list.
    const TInfEvento &lido = r.Evento.InfEvento;
    EXPECT_EQ(lido.Id, ev.Id);
    EXPECT_EQ(lido.cOrgao(), 51);
    EXPECT_EQ(lido.CNPJ, kCNPJTomador);
    EXPECT_EQ(lido.tpEvento, E::teGTV);
    // The event was written for state 51 with -04:00. Reading drops the offset and keeps 14:30:15,
    // so the original clock time returns without conversion.
    EXPECT_EQ(lido.dhEvento.toDateTime(), QDateTime(QDate(2026, 12, 19), QTime(14, 30, 15)));
    // The description was never assigned in this test: the writer derived it from the type, and it
    // comes back as the unaccented text of the XML.
    EXPECT_EQ(lido.detEvento.descEvento, QStringLiteral("Informacoes da GTV"));
    ASSERT_EQ(lido.detEvento.infGTV.size(), 1u);
    const TInfGTVCollectionItem &lg = lido.detEvento.infGTV.front();
    EXPECT_EQ(lg.nDoc, g.nDoc);
    EXPECT_EQ(lg.placa, g.placa);
    EXPECT_EQ(lg.rem.xNome, QStringLiteral("Banco"));
    EXPECT_EQ(lg.dest.CNPJCPF, QStringLiteral("12345678909"));
    ASSERT_EQ(lg.infEspecie.size(), 1u);
    EXPECT_EQ(lg.infEspecie.front().tpEspecie, TEspecie::teMoeda);
    ASSERT_EQ(r.retEvento.size(), 1u);
    EXPECT_EQ(r.retEvento.front().RetInfEvento.nProt, QStringLiteral("151260000000001"));
    // The status stands in the nested answer and not on the stored event's root, and the reader
    // brings it up to the result here as well.
    EXPECT_EQ(r.cStat, 135);
}
