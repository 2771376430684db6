/*
 * Turns one loaded TNFe into the rows that the form's own reports read. CarregaConsultas defines
 * the fields of its datasets first and then copies the document across: single rows for header,
 * issuer, recipient, places, totals and carrier, and repeated rows for instalments, items and item
 * lots. The small helpers build field lists and settle how numbers, dates, names and postal codes
 * look. Fields are addressed by name, so a name given to Set must match one given to DefineCampos.
 * Everything is a copy, so changes meant for the page must reach the TNFe before the call.
 */
#include "fiscal/danfe/form/form_danfe_nfe.h"

#include <QDateTime>

#include "fiscal/enums/tax_codes.h"
#include "platform/core/format.h"

// The datasets of the form's own DANFE path: most values stored as display text, already formatted.
namespace tavil::fiscal {

namespace {

using T = TTipoCampoDanfe;

// Builds a field list from pairs of name and size. A negative size marks an integer field and is
// stored as 0; any other size gives a text field. So {"CFOP", 5} is a text field of 5 and
// {"nItem", -1} an integer field. Float and date fields cannot be written this way and are added
// by hand.
std::vector<TCampoDanfe> textos(std::initializer_list<std::pair<const char *, int>> lista)
{
    std::vector<TCampoDanfe> r;
    for (const auto &[n, t] : lista)
        r.push_back({QString::fromLatin1(n), t < 0 ? T::Inteiro : T::Texto, t < 0 ? 0 : t});
    return r;
}

QString num(const char *mascara, double v)
{
    return platform::FormatFloat(QString::fromLatin1(mascara), v);
}
QString num(const char *mascara, Currency v)
{
    return num(mascara, v.toDouble());
}

// Shows only the calendar part of a moment. In this mask mm is the month; hora below asks for
// minutes with nn, which keeps the two apart.
QString data(platform::TDateTime v)
{
    return platform::FormatDateTime(QStringLiteral("dd/mm/yyyy"), v);
}
QString hora(platform::TDateTime v)
{
    return platform::FormatDateTime(QStringLiteral("hh:nn:ss"), v);
}

// Undoes an escaped ampersand left in a name, so "A &amp; B" comes back as "A & B". Other entities
// stay as they are. The parameter is a copy, so the document's own name is not altered.
QString nome(QString t)
{
    return t.replace(QStringLiteral("&amp;"), QStringLiteral("&"));
}

// The postal code as a number padded to 8 digits, shown 99999-999.
QString cep(int valor)
{
    // A numeric code has lost its leading zeros, so eight zeros go in front and the last eight
    // characters are kept: 1234567 becomes 01234567 and then 01234-567. A value of 0 comes out as
    // 00000-000, so a caller that wants an empty field must test for 0 itself.
    const QString d = (QStringLiteral("00000000") + QString::number(valor)).right(8);
    return d.left(5) + QLatin1Char('-') + d.mid(5);
}

// Appends one row for a pick-up or delivery place. Values go in by field name, so the same code
// serves cdsRetirada and cdsEntrega although their fields are in a different order. The row is
// added even when the place holds no data.
void local(TDanfeDataSet &d, const TLocal &l)
{
    d.Append();
    d.Set(QStringLiteral("CNPJCPF"), FormataDocumentoDANFE(l.CNPJCPF));
    d.Set(QStringLiteral("xNome"), l.xNome);
    d.Set(QStringLiteral("xLgr"), l.xLgr);
    d.Set(QStringLiteral("nro"), l.nro);
    d.Set(QStringLiteral("xCpl"), l.xCpl);
    d.Set(QStringLiteral("xBairro"), l.xBairro);
    d.Set(QStringLiteral("cMun"), QString::number(l.cMun));
    d.Set(QStringLiteral("xMun"), l.xMun);
    d.Set(QStringLiteral("UF"), l.UF);
    d.Set(QStringLiteral("CEP"), cep(l.CEP));
    d.Set(QStringLiteral("cPais"), QString::number(l.cPais));
    d.Set(QStringLiteral("xPais"), l.xPais);
    d.Set(QStringLiteral("fone"), TFscNFeFRClass::FormataFone(l.fone));
    d.Set(QStringLiteral("IE"), l.IE);
}

// Pipes and semicolons act as line separators in the free-text fields. Each becomes a carriage
// return, so "A;B|C" turns into three lines; a semicolon meant as ordinary punctuation breaks the
// line as well.
QString substitui(QString t)
{
    t.replace(QLatin1Char('|'), QLatin1Char('\r'));
    t.replace(QLatin1Char(';'), QLatin1Char('\r'));
    return t;
}

} // namespace

// Works in two passes: the field definitions, then the copy, section by section. NFe_ImprimeDanfe
// calls it after adding its extra text to infCpl, and that order matters because infCpl is read
// into the totals row here; text added later would miss the page.
void TFormDanfeNFe::CarregaConsultas(const TNFe *nfe)
{
    CDScabecario.DefineCampos(textos(
        {{"cUF", 5},       {"cNF", 15},       {"natOp", 200}, {"mod", 4},      {"serie", 5},   {"nNF", 20},
         {"dhEmi", 200},   {"dhSaiEnt", 200}, {"idDest", 5},  {"cMunFG", 20},  {"tpImp", 5},   {"tpEmis", 10},
         {"cDV", 5},       {"tpAmb", 5},      {"finNFe", 5},  {"indFinal", 5}, {"indPres", 5}, {"procEmi", 5},
         {"verProc", 100}, {"tpNF", 10},      {"nProt", 50}}));
    {
        // The field list is read back, extended and defined again because textos cannot produce a
        // date field. dhRecbto is the one header field kept as a real date-time; the four text
        // fields follow it, among them both forms of the access key.
        auto campos = CDScabecario.campos();
        campos.push_back({QStringLiteral("dhRecbto"), T::DataHora, 0});
        for (auto &c : textos({{"chave", 60}, {"hRecbto", 50}, {"hSaiEnt", 50}, {"chavebarra", 50}}))
            campos.push_back(c);
        CDScabecario.DefineCampos(campos);
    }
    CDSemitente.DefineCampos(textos({{"CNPJ", 25},
                                     {"xNome", 200},
                                     {"xFant", 200},
                                     {"xLgr", 200},
                                     {"nro", 10},
                                     {"xCpl", 150},
                                     {"xBairro", 100},
                                     {"cMun", 10},
                                     {"xMun", 100},
                                     {"UF", 5},
                                     {"CEP", 15},
                                     {"cPais", 10},
                                     {"xPais", 10},
                                     {"fone", 50},
                                     {"IE", 20},
                                     {"IEST", 20},
                                     {"CNAE", 20},
                                     {"CRT", 20},
                                     {"IM", 20}}));
    CDSdestinatario.DefineCampos(textos({{"CNPJ", 25},
                                         {"xNome", 190},
                                         {"xLgr", 200},
                                         {"nro", 5},
                                         {"xCpl", 50},
                                         {"xBairro", 100},
                                         {"cMun", 100},
                                         {"xMun", 200},
                                         {"UF", 5},
                                         {"CEP", 15},
                                         {"cPais", 200},
                                         {"xPais", 150},
                                         {"indIEDest", 5},
                                         {"IE", 15},
                                         {"fone", 30}}));
    // One list serves both places, so pick-up and delivery agree on names and sizes, which local
    // relies on when it fills either of them.
    const auto camposLocal = textos({{"CNPJCPF", 20},
                                     {"xNome", 190},
                                     {"xLgr", 200},
                                     {"nro", 5},
                                     {"xCpl", 50},
                                     {"xBairro", 100},
                                     {"cMun", 100},
                                     {"xMun", 200},
                                     {"UF", 5},
                                     {"CEP", 15},
                                     {"cPais", 200},
                                     {"xPais", 150},
                                     {"fone", 30},
                                     {"IE", 30}});
    cdsRetirada.DefineCampos(camposLocal);
    // The delivery place lists its address first, then the recipient's document, name and phone.
    {
        // Rebuilds the list in another order by looking up each name in camposLocal, so type and
        // size still come from one place. A name absent from camposLocal would be dropped without
        // notice, and a field added there must be added to this order too, or cdsEntrega will lack
        // it while local still sets it.
        std::vector<TCampoDanfe> entrega;
        for (const char *n : {"xLgr", "nro", "xCpl", "xBairro", "cMun", "xMun", "UF", "CEP", "cPais", "xPais",
                              "IE", "CNPJCPF", "xNome", "fone"}) {
            for (const auto &c : camposLocal) {
                if (c.nome == QLatin1String(n))
                    entrega.push_back(c);
            }
        }
        entrega.push_back({QStringLiteral("indIEDest"), T::Texto, 5});
        cdsEntrega.DefineCampos(entrega);
    }
    {
        // Totals are kept as numbers, unlike the item amounts, so their formatting is left to
        // whatever reads them. The names listed here must stay in step with the totais table
        // further down, which fills them.
        std::vector<TCampoDanfe> t{{QStringLiteral("infAdic"), T::Texto, 5000}};
        for (const char *c :
             {"vBC", "vICMS", "vICMSDeson", "vBCST", "vST", "vProd", "vFrete", "vSeg", "vDesc", "vII", "vIPI",
              "vPIS", "vCOFINS", "vOutro", "vNF", "vTotTrib", "vISS", "vBCISS", "vServ"})
            t.push_back({QString::fromLatin1(c), T::Float, 0});
        t.push_back({QStringLiteral("NFPremiada"), T::Texto, 50});
        CDStotal.DefineCampos(t);
    }
    CDStransp.DefineCampos(textos({{"CNPJ", 25},
                                   {"xNome", 200},
                                   {"IE", 20},
                                   {"xEnder", 78},
                                   {"xMun", 200},
                                   {"UF", 5},
                                   {"veic_placa", 25},
                                   {"veic_UF", 25},
                                   {"veic_RNTC", 100},
                                   {"qVol", 100},
                                   {"esp", 100},
                                   {"marca", 100},
                                   {"nVol", 100},
                                   {"pesoL", 100},
                                   {"pesoB", 100},
                                   {"modFrete", 25}}));
    CDScobranca.DefineCampos(
        textos({{"nFat", 25}, {"vOrig", 25}, {"vLiq", 25}, {"nDup", 25}, {"dVenc", 25}, {"vDup", 25}}));
    CDSitem.DefineCampos(textos({{"cProd", 18},
                                 {"NCM", 15},
                                 {"CFOP", 5},
                                 {"uCom", 5},
                                 {"qCom", 15},
                                 {"vUnCom", 20},
                                 {"vProd", 25},
                                 {"uTrib", 5},
                                 {"qTrib", 25},
                                 {"vUnTrib", 25},
                                 {"vFrete", 25},
                                 {"vSeg", 25},
                                 {"vDesc", 25},
                                 {"vOutro", 25},
                                 {"indTot", 5},
                                 {"_imposto_cTotTrib", 25},
                                 {"_imposto_infAdProd", 500},
                                 {"ICMS_orig", 5},
                                 {"ICMS_CSOSN", 10},
                                 {"ICMS_pCredSN", 25},
                                 {"ICMS_vCredICMSSN", 25},
                                 {"IPI_CST", 5},
                                 {"IPI_vBC", 25},
                                 {"IPI_pIPI", 25},
                                 {"IPI_vIPI", 25},
                                 {"IPI_cEnq", 5},
                                 {"PIS_CST", 5},
                                 {"PIS_vBC", 25},
                                 {"PIS_pPIS", 25},
                                 {"PIS_vPIS", 25},
                                 {"COFINS_CST", 5},
                                 {"COFINS_vBC", 25},
                                 {"COFINS_pCOFINS", 25},
                                 {"COFINS_vCOFINS", 25},
                                 {"xProd", 250},
                                 {"ICMS_vBC", 200},
                                 {"ICMS_vICMS", 100},
                                 {"ICMS_CST", 20},
                                 {"ICMS_pICMS", 100},
                                 {"ICMS_vTotTrib", 100},
                                 {"nItem", -1},
                                 {"cProdANP", 10}}));
    // The lots of all items share this dataset; nItem repeats the item's number so a lot can be
    // traced to its row in CDSitem. Quantity and dates keep their own types, and a date may be
    // null.
    cdsLote.DefineCampos({{QStringLiteral("nLote"), T::Texto, 20},
                          {QStringLiteral("qLote"), T::Float, 0},
                          {QStringLiteral("dFab"), T::DataHora, 0},
                          {QStringLiteral("dVal"), T::DataHora, 0},
                          {QStringLiteral("nItem"), T::Inteiro, 0}});
    // The definitions are complete at this point, so a call without a document leaves the datasets
    // with their fields and adds no rows.
    if (!nfe)
        return;
    const TNFe &n = *nfe;

    const TIde &i = n.Ide;
    CDScabecario.Append();
    CDScabecario.Set(QStringLiteral("cUF"), QString::number(i.cUF));
    CDScabecario.Set(QStringLiteral("cNF"), QString::number(i.cNF));
    CDScabecario.Set(QStringLiteral("natOp"), i.natOp);
    CDScabecario.Set(QStringLiteral("mod"), QString::number(i.modelo));
    CDScabecario.Set(QStringLiteral("serie"), QString::number(i.serie));
    CDScabecario.Set(QStringLiteral("nNF"), QString::number(i.nNF));
    CDScabecario.Set(QStringLiteral("dhEmi"), data(i.dEmi));
    // The departure moment is optional. When it is zero, both the date and the time field are left
    // unset, so no text is made from a zero date.
    if (!i.dSaiEnt.isZero()) {
        CDScabecario.Set(QStringLiteral("dhSaiEnt"), data(i.dSaiEnt));
        CDScabecario.Set(QStringLiteral("hSaiEnt"), hora(i.dSaiEnt));
    }
    CDScabecario.Set(QStringLiteral("idDest"), DestinoOperacaoToStr(i.idDest));
    CDScabecario.Set(QStringLiteral("tpNF"), TipoNFeToStr(i.tpNF));
    CDScabecario.Set(QStringLiteral("tpAmb"), TipoAmbienteToStr(i.tpAmb));
    CDScabecario.Set(QStringLiteral("nProt"), n.procNFe.nProt);
    // The receipt's date alone; its time goes to hRecbto.
    CDScabecario.Set(QStringLiteral("dhRecbto"),
                     n.procNFe.dhRecbto.isZero()
                         ? QVariant()
                         : QVariant(QDateTime(n.procNFe.dhRecbto.date(), QTime(0, 0))));
    CDScabecario.Set(QStringLiteral("hRecbto"), hora(n.procNFe.dhRecbto));
    // Splits the key into blocks of four for reading: 44 digits give 11 blocks and 10 spaces, 54
    // characters in all, within the 60 of the field. mid returns what is left at the end, so an
    // odd length gives a shorter last block and an empty key gives empty text.
    QStringList grupos;
    for (int p = 0; p < n.procNFe.chNFe.size(); p += 4)
        grupos << n.procNFe.chNFe.mid(p, 4);
    CDScabecario.Set(QStringLiteral("chave"), grupos.join(QLatin1Char(' ')));
    CDScabecario.Set(QStringLiteral("chavebarra"), n.procNFe.chNFe);

    const TEmit &e = n.Emit;
    CDSemitente.Append();
    CDSemitente.Set(QStringLiteral("CNPJ"), FormataDocumentoDANFE(e.CNPJCPF));
    CDSemitente.Set(QStringLiteral("xNome"), nome(e.xNome));
    CDSemitente.Set(QStringLiteral("xFant"), e.xFant);
    CDSemitente.Set(QStringLiteral("xLgr"), e.EnderEmit.xLgr);
    CDSemitente.Set(QStringLiteral("nro"), e.EnderEmit.nro);
    CDSemitente.Set(QStringLiteral("xCpl"), e.EnderEmit.xCpl);
    CDSemitente.Set(QStringLiteral("xBairro"), e.EnderEmit.xBairro);
    CDSemitente.Set(QStringLiteral("cMun"), QString::number(e.EnderEmit.cMun));
    CDSemitente.Set(QStringLiteral("xMun"), e.EnderEmit.xMun);
    CDSemitente.Set(QStringLiteral("UF"), e.EnderEmit.UF);
    CDSemitente.Set(QStringLiteral("CEP"), cep(e.EnderEmit.CEP));
    CDSemitente.Set(QStringLiteral("cPais"), QString::number(e.EnderEmit.cPais));
    CDSemitente.Set(QStringLiteral("xPais"), e.EnderEmit.xPais);
    CDSemitente.Set(QStringLiteral("fone"), TFscNFeFRClass::FormataFone(e.EnderEmit.fone));
    CDSemitente.Set(QStringLiteral("IE"), e.IE);
    CDSemitente.Set(QStringLiteral("IEST"), e.IEST);
    CDSemitente.Set(QStringLiteral("IM"), e.IM);
    CDSemitente.Set(QStringLiteral("CNAE"), e.CNAE);

    const TDest &d = n.Dest;
    CDSdestinatario.Append();
    // A recipient without CNPJ or CPF but with a foreign identification shows that one exactly as
    // given, since it does not follow the Brazilian document formats. When both are filled,
    // CNPJCPF wins.
    CDSdestinatario.Set(QStringLiteral("CNPJ"), d.CNPJCPF.isEmpty() && !d.idEstrangeiro.isEmpty()
                                                    ? d.idEstrangeiro
                                                    : FormataDocumentoDANFE(d.CNPJCPF));
    CDSdestinatario.Set(QStringLiteral("xNome"), nome(d.xNome));
    CDSdestinatario.Set(QStringLiteral("xLgr"), d.EnderDest.xLgr);
    CDSdestinatario.Set(QStringLiteral("nro"), d.EnderDest.nro);
    CDSdestinatario.Set(QStringLiteral("xCpl"), d.EnderDest.xCpl);
    CDSdestinatario.Set(QStringLiteral("xBairro"), d.EnderDest.xBairro);
    CDSdestinatario.Set(QStringLiteral("cMun"), QString::number(d.EnderDest.cMun));
    CDSdestinatario.Set(QStringLiteral("xMun"), d.EnderDest.xMun);
    CDSdestinatario.Set(QStringLiteral("UF"), d.EnderDest.UF);
    // Zero is taken as no postal code; cep would turn it into 00000-000, so the field gets empty
    // text instead.
    CDSdestinatario.Set(QStringLiteral("CEP"), d.EnderDest.CEP == 0 ? QString() : cep(d.EnderDest.CEP));
    CDSdestinatario.Set(QStringLiteral("cPais"), QString::number(d.EnderDest.cPais));
    CDSdestinatario.Set(QStringLiteral("xPais"), d.EnderDest.xPais);
    CDSdestinatario.Set(QStringLiteral("IE"), d.IE);
    CDSdestinatario.Set(QStringLiteral("fone"), TFscNFeFRClass::FormataFone(d.EnderDest.fone));

    local(cdsRetirada, n.Retirada);
    local(cdsEntrega, n.Entrega);

    const TICMSTot &t = n.Total.ICMSTot;
    CDStotal.Append();
    // Pairs each field name with its amount so that one loop can fill them. The last three come
    // from the service totals, whose base is stored as vBCISS because vBC is already the ICMS
    // base.
    const std::pair<const char *, Currency> totais[] = {{"vBC", t.vBC},
                                                        {"vICMS", t.vICMS},
                                                        {"vICMSDeson", t.vICMSDeson},
                                                        {"vBCST", t.vBCST},
                                                        {"vST", t.vST},
                                                        {"vProd", t.vProd},
                                                        {"vFrete", t.vFrete},
                                                        {"vSeg", t.vSeg},
                                                        {"vDesc", t.vDesc},
                                                        {"vII", t.vII},
                                                        {"vIPI", t.vIPI},
                                                        {"vPIS", t.vPIS},
                                                        {"vCOFINS", t.vCOFINS},
                                                        {"vOutro", t.vOutro},
                                                        {"vNF", t.vNF},
                                                        {"vTotTrib", t.vTotTrib},
                                                        {"vISS", n.Total.ISSQNtot.vISS},
                                                        {"vBCISS", n.Total.ISSQNtot.vBC},
                                                        {"vServ", n.Total.ISSQNtot.vServ}};
    for (const auto &[campo, v] : totais)
        CDStotal.Set(QString::fromLatin1(campo), v.toDouble());
    CDStotal.Set(QStringLiteral("infAdic"), substitui(n.InfAdic.infCpl));
    // The prize text is lifted from the protocol's message: 27 characters from the first opening
    // parenthesis, then trimmed. Both conditions must hold, the code 200 and the word DEZENAS in
    // capitals; otherwise NFPremiada stays unset.
    if (n.procNFe.cMsg == 200 && n.procNFe.xMsg.contains(QLatin1String("DEZENAS")))
        CDStotal.Set(QStringLiteral("NFPremiada"),
                     QStringLiteral("Nota Fiscal Premiada: ") +
                         n.procNFe.xMsg.mid(n.procNFe.xMsg.indexOf(QLatin1Char('(')), 27).trimmed());

    const TTransp &tr = n.Transp;
    CDStransp.Append();
    CDStransp.Set(QStringLiteral("CNPJ"), FormataDocumentoDANFE(tr.Transporta.CNPJCPF));
    CDStransp.Set(QStringLiteral("xNome"), nome(tr.Transporta.xNome));
    CDStransp.Set(QStringLiteral("IE"), tr.Transporta.IE);
    CDStransp.Set(QStringLiteral("xEnder"), tr.Transporta.xEnder);
    CDStransp.Set(QStringLiteral("xMun"), tr.Transporta.xMun);
    CDStransp.Set(QStringLiteral("UF"), tr.Transporta.UF);
    CDStransp.Set(QStringLiteral("veic_placa"), tr.veicTransp.placa);
    CDStransp.Set(QStringLiteral("veic_UF"), tr.veicTransp.UF);
    CDStransp.Set(QStringLiteral("veic_RNTC"), tr.veicTransp.RNTC);
    // Only the first volume group is shown, since the carrier has a single row. The test guards
    // Items(0), and with no group the volume fields remain unset.
    if (!tr.Vol.isEmpty()) {
        const TVolCollectionItem &v = tr.Vol.Items(0);
        CDStransp.Set(QStringLiteral("qVol"), QString::number(v.qVol));
        CDStransp.Set(QStringLiteral("esp"), v.esp);
        CDStransp.Set(QStringLiteral("marca"), v.marca);
        CDStransp.Set(QStringLiteral("nVol"), v.nVol);
        CDStransp.Set(QStringLiteral("pesoL"), num("##,##0.000", v.pesoL));
        CDStransp.Set(QStringLiteral("pesoB"), num("##,##0.000", v.pesoB));
    }
    // The table below is keyed by the text code, the same digit that opens each caption. A code
    // outside the table leaves modFrete unset. The captions are decoded as UTF-8 because some of
    // them carry accents.
    const QString codigoFrete = ModalidadeFreteToStr(tr.modFrete);
    const std::pair<const char *, const char *> fretes[] = {
        {"0", "0-Remetente(CIF)"},    {"1", "1-Destinatário(FOB)"},    {"2", "2-Terceiros"},
        {"3", "3-Próprio Remetente"}, {"4", "4-Próprio Destinatário"}, {"9", "9-Sem Transporte"}};
    for (const auto &[codigo, texto] : fretes) {
        if (codigoFrete == QLatin1String(codigo))
            CDStransp.Set(QStringLiteral("modFrete"), QString::fromUtf8(texto));
    }

    for (const auto &dup : n.Cobr.Dup) {
        CDScobranca.Append();
        CDScobranca.Set(QStringLiteral("nDup"), dup.nDup);
        CDScobranca.Set(QStringLiteral("dVenc"), data(dup.dVenc));
        CDScobranca.Set(QStringLiteral("vDup"), num("##,##0.00", dup.vDup));
    }

    // Each item produces one row, followed by the rows of its lots. The mask fixes the decimals of
    // each amount: four for the quantity sold and its unit price, three for the taxable quantity,
    // its unit price, freight, insurance and other charges, two for product value and discount.
    // The form's CasasDecimais setting plays no part in this text.
    for (const auto &det : n.Det) {
        const TProd &p = det.Prod;
        const TImposto &imp = det.Imposto;
        CDSitem.Append();
        CDSitem.Set(QStringLiteral("nItem"), p.nItem);
        CDSitem.Set(QStringLiteral("cProd"), p.cProd);
        CDSitem.Set(QStringLiteral("xProd"), p.xProd);
        CDSitem.Set(QStringLiteral("NCM"), p.NCM);
        CDSitem.Set(QStringLiteral("CFOP"), p.CFOP);
        CDSitem.Set(QStringLiteral("uCom"), p.uCom);
        CDSitem.Set(QStringLiteral("uTrib"), p.uTrib);
        CDSitem.Set(QStringLiteral("qCom"), num("##,##0.0000", p.qCom));
        CDSitem.Set(QStringLiteral("vUnCom"), num("##,##0.0000", Currency::fromDouble(p.vUnCom)));
        CDSitem.Set(QStringLiteral("vProd"), num("##,##0.00", p.vProd));
        CDSitem.Set(QStringLiteral("qTrib"), num("##,##0.000", p.qTrib));
        CDSitem.Set(QStringLiteral("vUnTrib"), num("##,##0.000", Currency::fromDouble(p.vUnTrib)));
        CDSitem.Set(QStringLiteral("vFrete"), num("##,##0.000", p.vFrete));
        CDSitem.Set(QStringLiteral("vSeg"), num("##,##0.000", p.vSeg));
        CDSitem.Set(QStringLiteral("vOutro"), num("##,##0.000", p.vOutro));
        CDSitem.Set(QStringLiteral("vDesc"), num("##,##0.00", p.vDesc));
        CDSitem.Set(QStringLiteral("indTot"), IndicadorTotalToStr(p.IndTot));
        CDSitem.Set(QStringLiteral("ICMS_vTotTrib"), num("##,##0.00", imp.vTotTrib));
        CDSitem.Set(QStringLiteral("ICMS_vBC"), num("##,##0.00", imp.ICMS.vBC));
        CDSitem.Set(QStringLiteral("ICMS_pICMS"), num("##,##0.00", imp.ICMS.pICMS));
        CDSitem.Set(QStringLiteral("ICMS_vICMS"), num("##,##0.00", imp.ICMS.vICMS));
        const QString origem = OrigemMercadoriaToStr(imp.ICMS.orig);
        CDSitem.Set(QStringLiteral("ICMS_orig"), origem);
        // Origin and tax situation are joined into one code. CSOSN is used when the item has one,
        // CST otherwise: origin 0 with CSOSN 102 gives 0102, and origin 0 with CST 60 gives 060.
        // The field keeps its name in both cases, so a value here does not prove that a CSOSN was
        // present.
        CDSitem.Set(QStringLiteral("ICMS_CSOSN"),
                    origem + (imp.ICMS.CSOSN != TfscCSOSNIcms::csosnVazio ? CSOSNIcmsToStr(imp.ICMS.CSOSN)
                                                                          : CSTIcmsToStr(imp.ICMS.CST)));
        CDSitem.Set(QStringLiteral("ICMS_pCredSN"), num("##,##0.000", imp.ICMS.pCredSN));
        CDSitem.Set(QStringLiteral("ICMS_vCredICMSSN"), num("##,##0.000", imp.ICMS.vCredICMSSN));
        CDSitem.Set(QStringLiteral("IPI_CST"), CstIpiToStr(imp.IPI.CST));
        CDSitem.Set(QStringLiteral("IPI_vBC"), num("##,##0.000", imp.IPI.vBC));
        // A zero rate becomes empty text, so items without IPI show no 0.00 as their rate. The IPI
        // base and amount have no such test and are formatted even when zero.
        CDSitem.Set(QStringLiteral("IPI_pIPI"),
                    imp.IPI.pIPI > Currency() ? num("##,##0.00", imp.IPI.pIPI) : QString());
        CDSitem.Set(QStringLiteral("IPI_vIPI"), num("##,##0.00", imp.IPI.vIPI));
        CDSitem.Set(QStringLiteral("IPI_cEnq"), imp.IPI.cEnq);
        CDSitem.Set(QStringLiteral("PIS_CST"), CstPisToStr(imp.PIS.CST));
        CDSitem.Set(QStringLiteral("COFINS_CST"), CstCofinsToStr(imp.COFINS.CST));
        CDSitem.Set(QStringLiteral("PIS_vBC"), num("##,##0.000", imp.PIS.vBC));
        CDSitem.Set(QStringLiteral("PIS_pPIS"), num("##,##0.000", imp.PIS.pPIS));
        CDSitem.Set(QStringLiteral("PIS_vPIS"), num("##,##0.000", imp.PIS.vPIS));
        CDSitem.Set(QStringLiteral("COFINS_vBC"), num("##,##0.000", imp.COFINS.vBC));
        CDSitem.Set(QStringLiteral("COFINS_pCOFINS"), num("##,##0.000", imp.COFINS.pCOFINS));
        CDSitem.Set(QStringLiteral("COFINS_vCOFINS"), num("##,##0.000", imp.COFINS.vCOFINS));
        QString adic = substitui(det.infAdProd);
        // A product code above zero marks a fuel item. The line break is added only when notes
        // came first: notes "X" and code 7 give X, a break, then "Cód. ANP:7" and the state of
        // consumption, while without notes the fuel line starts the text.
        if (p.comb.cProdANP > 0) {
            if (!adic.isEmpty())
                adic += QStringLiteral("\r\n");
            adic += QStringLiteral("Cód. ANP:") + QString::number(p.comb.cProdANP) +
                    QStringLiteral(" / UF de Consumo: ") + p.comb.UFcons;
        }
        CDSitem.Set(QStringLiteral("_imposto_infAdProd"), adic);
        CDSitem.Set(QStringLiteral("cProdANP"), QString::number(p.comb.cProdANP));
        // An item can have several lots or none. Each lot repeats p.nItem, the number also stored
        // in the item's row, which links the two datasets.
        for (const auto &l : p.Rastro) {
            cdsLote.Append();
            cdsLote.Set(QStringLiteral("nItem"), p.nItem);
            cdsLote.Set(QStringLiteral("nLote"), l.nLote);
            cdsLote.Set(QStringLiteral("qLote"), l.qLote.toDouble());
            // A zero date is stored as a null value, so a missing manufacturing or expiry date is
            // not mistaken for a real one.
            cdsLote.Set(QStringLiteral("dFab"), l.dFab.isZero() ? QVariant() : QVariant(l.dFab.toDateTime()));
            cdsLote.Set(QStringLiteral("dVal"), l.dVal.isZero() ? QVariant() : QVariant(l.dVal.toDateTime()));
        }
    }
}

} // namespace tavil::fiscal
