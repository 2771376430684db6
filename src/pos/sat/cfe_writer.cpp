/*
 * Writes a TCFe as XML through Gerador, which gathers both the text and the alerts. GerarXml
 * resets that state, opens the outer groups and calls the gerar methods in document order.
 * ApenasTagsAplicacao, set at its start, makes them leave out the fields that belong only to the
 * full document, while desde switches fields by the data layout version. The wStr, wInt and wDec
 * helpers pass fields on, the last two dropping optional zeros. Writing is not purely reading:
 * gerarProd updates the rule held in each product.
 */
#include "pos/sat/cfe_writer.h"

#include <QSet>

#include "fiscal/dfe/field_validators.h"

namespace tavil::pos::fscCFe {

using fiscal::TfscTipoCampo;
using platform::Currency;
using T = TfscTipoCampo;

namespace {

// Ends in a space because the caller appends the limit, as gerarDet does with "500".
const QString kMaximoOcorrencias =
    QStringLiteral("Número de ocorrências maior que o máximo permitido - Máximo ");
const QString kConteudoInvalido = QStringLiteral("Conteúdo inválido");

// The descriptions carry accented letters, so they are decoded as UTF-8 and not as Latin-1.
QString L(const char *s)
{
    return QString::fromUtf8(s);
}

} // namespace

// Keeps only the characters 0 to 9, so digits of other scripts are dropped along with letters and
// punctuation: "5.102" gives "5102". Text with no digits gives an empty string, which callers use
// as the test for "nothing informed".
QString SomenteDigitosCFe(const QString &s)
{
    QString r;
    for (QChar c : s) {
        if (c.unicode() >= '0' && c.unicode() <= '9')
            r += c;
    }
    return r;
}

// Two fixed decimals with a point, whatever the locale: a raw value of 800 gives "0.08" and 1000
// gives "0.10". VersaoCFeLida reads this form back.
QString VersaoCFeToStr(Currency versao)
{
    return QString::number(versao.toDouble(), 'f', 2);
}

TCFeW::TCFeW(TCFe &cfe) : CFe(cfe)
{
    Gerador.IgnorarTagNivel = QStringLiteral("|?xml version|CFe xmlns|infCFe versao|obsCont|obsFisco|");
}

// Taking only the digits gives the same name whether or not the ID still carries its "CFe" prefix.
// With an empty ID the name is just "-cfe.xml".
QString TCFeW::ObterNomeArquivo() const
{
    return SomenteDigitosCFe(CFe.infCFe.ID) + QStringLiteral("-cfe.xml");
}

// Takes the version in hundredths and scales it to Currency's ten-thousandths: desde(8) compares
// with raw 800, which is 0.08. The version tested is versaoDadosEnt, the one written in both forms
// of the document.
bool TCFeW::desde(int centesimos) const
{
    return CFe.infCFe.versaoDadosEnt >= Currency::fromRaw(std::int64_t(centesimos) * 100);
}

// Adds no test of its own: empty text goes on to Gerador together with occ, unlike the zeros that
// wInt and wDec hold back.
void TCFeW::wStr(const QString &ID, const QString &TAG, int min, int max, int occ, const QString &valor,
                 const QString &desc, bool parse)
{
    Gerador.wCampo(T::tcStr, ID, TAG, min, max, occ, QVariant(valor), desc, parse);
}

void TCFeW::wInt(const QString &ID, const QString &TAG, int min, int max, int occ, qint64 valor,
                 const QString &desc, T tipo)
{
    // An optional zero counts as not informed and ends here, before Gerador can check its length.
    // With occ 1, as for numeroCaixa, zero is still passed on.
    if (occ == 0 && valor == 0)
        return;
    Gerador.wCampo(tipo, ID, TAG, min, max, occ, QVariant(valor), desc);
}

void TCFeW::wDec(T tipo, const QString &ID, const QString &TAG, int min, int max, int occ, Currency valor,
                 const QString &desc)
{
    // Same rule as wInt: a zero vDesc, with occ 0, leaves no field, while a zero vProd, with occ
    // 1, goes on to Gerador.
    if (occ == 0 && valor == Currency())
        return;
    Gerador.wCampo(tipo, ID, TAG, min, max, occ, valor, desc);
}

// Pads one- or two-digit numbers to three: "7" becomes "007" and "12" becomes "012". "123", "7A"
// and "S/N" come back as they are, and empty text stays empty. The outer spaces are trimmed even
// when ajustar is false.
QString AjustaNroCFe(const QString &nro, bool ajustar)
{
    const QString n = nro.trimmed();
    if (ajustar && !n.isEmpty() && n.size() <= 2 && SomenteDigitosCFe(n) == n)
        return n.rightJustified(3, QLatin1Char('0'));
    return n;
}

// True means that no alert was raised. On false the whole XML has still been generated, and
// ListaDeAlertas holds the reasons.
bool TCFeW::GerarXml(bool apenasTagsAplicacao)
{
    // Must be set before the first gerar call, since those methods read the member and not a
    // parameter. The clearing that follows keeps a second call on the same object from mixing its
    // text or alerts with the first.
    ApenasTagsAplicacao = apenasTagsAplicacao;
    Gerador.ArquivoFormatoXML.clear();
    Gerador.ArquivoFormatoTXT.clear();
    Gerador.ListaDeAlertas.clear();

    Gerador.wGrupo(QStringLiteral("CFe"));
    // The attributes are built into the group's name, so the closing call further down uses the
    // bare "/infCFe".
    QString infCFe = QStringLiteral("infCFe");
    if (!ApenasTagsAplicacao) {
        infCFe += QStringLiteral(" versao=\"%1\"").arg(VersaoCFeToStr(CFe.infCFe.versao));
        infCFe += QStringLiteral(" versaoDadosEnt=\"%1\"").arg(VersaoCFeToStr(CFe.infCFe.versaoDadosEnt));
        // Zero-padded to six digits: 100 is written as "000100".
        infCFe += QStringLiteral(" versaoSB=\"%1\"").arg(CFe.infCFe.versaoSB, 6, 10, QLatin1Char('0'));
        // The key is held without its prefix once read; the element is identified as the device does,
        // so that the signature's reference finds it.
        const QString chave = SomenteDigitosCFe(CFe.infCFe.ID);
        // With no key the attribute is written empty, so that a lone "CFe" prefix does not stand
        // as an identifier.
        infCFe +=
            QStringLiteral(" Id=\"%1\"").arg(chave.isEmpty() ? QString() : QStringLiteral("CFe") + chave);
    } else {
        // The short form states only the layout version, the same value desde uses to choose the
        // fields below.
        infCFe += QStringLiteral(" versaoDadosEnt=\"%1\"").arg(VersaoCFeToStr(CFe.infCFe.versaoDadosEnt));
    }
    Gerador.wGrupo(infCFe);
    gerarIde();
    gerarEmit();
    gerarDest();
    gerarEntrega();
    gerarDet();
    gerarTotal();
    gerarPgto();
    gerarInfAdic();
    // From 0.08 the remarks are direct children of infCFe, which is where LerXml looks for them in
    // that layout. The short form leaves them out.
    if (desde(8) && !ApenasTagsAplicacao)
        gerarObsFisco(CFe.obsFisco, QStringLiteral("ZA01"), QStringLiteral("ZA02"), QStringLiteral("ZA03"));
    Gerador.wGrupo(QStringLiteral("/infCFe"));
    // Called after infCFe is closed and before CFe is, so what it writes is a sibling of the
    // signed element and not part of it.
    gerarAssinatura();
    Gerador.wGrupo(QStringLiteral("/CFe"));
    return Gerador.ListaDeAlertas.isEmpty();
}

void TCFeW::gerarIde()
{
    const Tide &ide = CFe.ide;
    const bool full = !ApenasTagsAplicacao;
    Gerador.wGrupo(QStringLiteral("ide"), QStringLiteral("B01"));
    if (full) {
        wInt(QStringLiteral("B02"), QStringLiteral("cUF"), 2, 2, 0, ide.cUF, L("Código IBGE da UF"));
        // wInt drops a zero cUF silently, because the field is passed as optional. This separate
        // test is what raises an alert for a missing code as well as for an unknown one.
        if (!fiscal::CodigoUFValido(ide.cUF) || ide.cUF == 0)
            Gerador.wAlerta(QStringLiteral("B02"), QStringLiteral("cUF"), L("Código IBGE da UF"),
                            kConteudoInvalido);
        wInt(QStringLiteral("B03"), QStringLiteral("cNF"), 6, 6, 0, ide.cNF, L("Código do Documento Fiscal"));
        wInt(QStringLiteral("B04"), QStringLiteral("mod"), 2, 2, 0, ide.modelo,
             L("Modelo do Documento Fiscal"));
        wInt(QStringLiteral("B05"), QStringLiteral("nserieSAT"), 9, 9, 0, ide.nserieSAT,
             L("Série do Documento Fiscal"));
        wInt(QStringLiteral("B06"), QStringLiteral("nCFe"), 6, 6, 0, ide.nCFe,
             L("Número do Cupom Fiscal Eletronico"));
        // These calls go straight to wCampo, without the zero filter of wInt and wDec, so an unset
        // date is held back here.
        if (!ide.dEmi().isZero())
            Gerador.wCampo(T::tcDatCFe, QStringLiteral("B07"), QStringLiteral("dEmi"), 8, 8, 0, ide.dEmi(),
                           L("Data de emissão"));
        if (!ide.hEmi().isZero())
            Gerador.wCampo(T::tcHorCFe, QStringLiteral("B08"), QStringLiteral("hEmi"), 6, 6, 0, ide.hEmi(),
                           L("Hora de emissão"));
        wInt(QStringLiteral("B09"), QStringLiteral("cDV"), 1, 1, 0, ide.cDV, L("Digito Verificador"));
        wStr(QStringLiteral("B10"), QStringLiteral("tpAmb"), 1, 1, 0, fiscal::TipoAmbienteToStr(ide.tpAmb),
             L("Identificação do Ambiente"));
    }
    // From here on the fields belong to both forms, apart from the QR code signature, which is
    // written only in the full one.
    Gerador.wCampoCNPJCPF(QStringLiteral("B11"), QStringLiteral("B11"), ide.CNPJ, true, true);
    wStr(QStringLiteral("B12"), QStringLiteral("signAC"), 1, 344, 1, ide.signAC,
         L("Assinatura do Aplicativo Comercial"));
    if (full)
        wStr(QStringLiteral("B13"), QStringLiteral("assinaturaQRCODE"), 344, 344, 0, ide.assinaturaQRCODE,
             L("Assinatura Digital para uso em QRCODE"));
    wInt(QStringLiteral("B14"), QStringLiteral("numeroCaixa"), 3, 3, 1, ide.numeroCaixa,
         L("Número do Caixa ao qual o SAT está conectado"));
    Gerador.wGrupo(QStringLiteral("/ide"));
}

void TCFeW::gerarEmit()
{
    const TEmit &e = CFe.Emit;
    const bool full = !ApenasTagsAplicacao;
    Gerador.wGrupo(QStringLiteral("emit"), QStringLiteral("C01"));
    Gerador.wCampoCNPJCPF(QStringLiteral("C02"), QStringLiteral("C02"), e.CNPJ, true, true);
    // The issuer's names and address go only into the full document; the short form identifies it
    // by CNPJ, IE and IM.
    if (full) {
        wStr(QStringLiteral("C03"), QStringLiteral("xNome"), 1, 60, 0, e.xNome, L("Razão social ou Nome"));
        wStr(QStringLiteral("C04"), QStringLiteral("xFant"), 1, 60, 0, e.xFant, L("Razão social ou Nome"));
        const TenderEmit &end = e.EnderEmit;
        Gerador.wGrupo(QStringLiteral("enderEmit"), QStringLiteral("C05"));
        wStr(QStringLiteral("C06"), QStringLiteral("xLgr"), 2, 60, 0, end.xLgr, L("Logradouro"));
        wStr(QStringLiteral("C07"), QStringLiteral("nro"), 1, 60, 0,
             AjustaNroCFe(end.nro, Opcoes.AjustarTagNro), L("Número do Logradouro"));
        wStr(QStringLiteral("C08"), QStringLiteral("xCpl"), 1, 60, 0, end.xCpl, L("Complemento"));
        wStr(QStringLiteral("C09"), QStringLiteral("xBairro"), 2, 60, 0, end.xBairro, L("Bairro"));
        wStr(QStringLiteral("C10"), QStringLiteral("xMun"), 2, 60, 0, end.xMun, L("Nome do município"));
        wInt(QStringLiteral("C11"), QStringLiteral("CEP"), 8, 8, 0, end.CEP, L("CEP"));
        Gerador.wGrupo(QStringLiteral("/enderEmit"));
    }
    const QString ie = SomenteDigitosCFe(e.IE);
    // The tag is written even without a number, hence the minimum length of 0 in this branch.
    // "ISENTO" has no digits, so it also ends here as an empty IE.
    if (ie.isEmpty())
        Gerador.wCampo(T::tcStrOrig, QStringLiteral("C12"), QStringLiteral("IE"), 0, 14, 1,
                       QVariant(QString()), L("Inscrição Estadual"));
    else
        Gerador.wCampo(T::tcStrOrig, QStringLiteral("C12"), QStringLiteral("IE"), 2, 14, 1,
                       QVariant(ie.size() < 12 ? ie.leftJustified(12, QLatin1Char(' ')) : ie),
                       L("Inscrição Estadual"));
    // A blank IM suppresses both IM and cRegTribISSQN, so the ISSQN regime is not written without
    // the municipal registration it goes with.
    const bool temIM = !e.IM.trimmed().isEmpty();
    if (temIM)
        wStr(QStringLiteral("C13"), QStringLiteral("IM"), 1, 15, 1, e.IM, L("Inscrição Municipal"));
    if (full)
        Gerador.wCampo(T::tcInt, QStringLiteral("C14"), QStringLiteral("cRegTrib"), 1, 1, 1,
                       QVariant(RegTribToStr(e.cRegTrib).toInt()), L("Código de Regime Tributário"));
    if (temIM && e.cRegTribISSQN != fiscal::TfscRegTribISSQN::RTISSNenhum)
        Gerador.wCampo(T::tcInt, QStringLiteral("C15"), QStringLiteral("cRegTribISSQN"), 1, 1, 1,
                       QVariant(fiscal::RegTribISSQNToStr(e.cRegTribISSQN).toInt()),
                       L("Regime Especial de Tributação do ISSQN"));
    wStr(QStringLiteral("C16"), QStringLiteral("indRatISSQN"), 1, 1, 1, indRatISSQNToStr(e.indRatISSQN),
         L("Indicador de rateio do Desconto sobre subtotal entre itens sujeitos à tributação pelo ISSQN."));
    Gerador.wGrupo(QStringLiteral("/emit"));
}

void TCFeW::gerarDest()
{
    // The group is opened and closed even when the buyer is not identified, unlike "entrega",
    // which is left out altogether when empty.
    Gerador.wGrupo(QStringLiteral("dest"), QStringLiteral("E01"));
    // Tests the digits and not the raw text, so a field holding only mask punctuation counts as
    // not informed.
    if (!SomenteDigitosCFe(CFe.Dest.CNPJCPF).isEmpty())
        Gerador.wCampoCNPJCPF(QStringLiteral("E02"), QStringLiteral("E03"), CFe.Dest.CNPJCPF, false, true);
    wStr(QStringLiteral("E04"), QStringLiteral("xNome"), 1, 60, 0, CFe.Dest.xNome, L("Razão social ou Nome"));
    Gerador.wGrupo(QStringLiteral("/dest"));
}

void TCFeW::gerarEntrega()
{
    const TEntrega &e = CFe.Entrega;
    if (e.vazio())
        return;
    Gerador.wGrupo(QStringLiteral("entrega"), QStringLiteral("G01"));
    wStr(QStringLiteral("G02"), QStringLiteral("xLgr"), 2, 60, 1, e.xLgr, L("Logradouro"));
    wStr(QStringLiteral("G03"), QStringLiteral("nro"), 1, 60, 1, AjustaNroCFe(e.nro, Opcoes.AjustarTagNro),
         L("Número do Logradouro"));
    wStr(QStringLiteral("G04"), QStringLiteral("xCpl"), 1, 60, 0, e.xCpl, L("Complemento"));
    wStr(QStringLiteral("G05"), QStringLiteral("xBairro"), 1, 60, 1, e.xBairro, L("Bairro"));
    wStr(QStringLiteral("G06"), QStringLiteral("xMun"), 2, 60, 1, e.xMun, L("Nome do município"));
    wStr(QStringLiteral("G07"), QStringLiteral("UF"), 2, 2, 1, e.UF, L("Sigla da UF"));
    // The length limits of 2 to 2 would accept any two characters, so the state code is checked
    // separately.
    if (!fiscal::UFValida(e.UF))
        Gerador.wAlerta(QStringLiteral("G07"), QStringLiteral("UF"), L("Sigla da UF"), kConteudoInvalido);
    Gerador.wGrupo(QStringLiteral("/entrega"));
}

void TCFeW::gerarDet()
{
    // The reference is not const because gerarProd changes the item. nItem is written as stored,
    // with no renumbering.
    for (TDetCollectionItem &det : CFe.Det) {
        Gerador.wGrupo(QStringLiteral("det nItem=\"%1\"").arg(det.nItem), QStringLiteral("H01"));
        gerarProd(det);
        gerarImposto(det);
        wStr(QStringLiteral("V01"), QStringLiteral("infAdProd"), 1, 500, 0, det.infAdProd,
             L("Informações adicionais do Produto"));
        Gerador.wGrupo(QStringLiteral("/det"));
    }
    // Checked after the loop, so that every item is written and the excess raises a single alert:
    // 500 items pass, 501 do not.
    if (CFe.Det.Count() > 500)
        Gerador.wAlerta(QStringLiteral("H02"), QStringLiteral("nItem"), L("Numero do item"),
                        kMaximoOcorrencias + QStringLiteral("500"));
}

void TCFeW::gerarProd(TDetCollectionItem &det)
{
    TProd &p = det.Prod;
    const bool full = !ApenasTagsAplicacao;
    // Overwrites the rule held in CFe, so setting indRegra alone has no effect on the output;
    // callers choose it through EhCombustivel. It must come before the field is written further
    // down.
    p.indRegra = p.EhCombustivel ? TfscindRegra::irTruncamento : TfscindRegra::irArredondamento;
    const bool v10 = desde(10);
    Gerador.wGrupo(QStringLiteral("prod"), QStringLiteral("I01"));
    wStr(QStringLiteral("I02"), QStringLiteral("cProd"), 1, 60, 1, p.cProd,
         L("Código do produto ou serviço"));
    // From 0.10 the tag is mandatory, so a blank code is replaced by "SEM GTIN", whose eight
    // characters just meet the minimum length. In earlier layouts a blank code stays blank and the
    // tag is optional.
    const QString gtin = p.cEAN.trimmed().isEmpty() && v10 ? QStringLiteral("SEM GTIN") : p.cEAN;
    wStr(QStringLiteral("I03"), QStringLiteral("cEAN"), 8, 14, v10 ? 1 : 0, gtin,
         L("Código de Barra do Item"));
    wStr(QStringLiteral("I04"), QStringLiteral("xProd"), 1, 120, 1, p.xProd,
         L("Descrição do Produto ou Serviço"));
    // Optional before 0.10 and mandatory from then on, like cEAN.
    wStr(QStringLiteral("I05"), QStringLiteral("NCM"), 2, 8, v10 ? 1 : 0, p.NCM, L("Código NCM"));
    if (desde(8))
        wStr(QStringLiteral("I05w"), QStringLiteral("CEST"), 7, 7, 0, p.CEST,
             L("Código Identificador da Substitução Tributária"));
    // The field takes exactly four characters, so the punctuation is removed first: "5.102" is
    // written as "5102".
    Gerador.wCampo(T::tcEsp, QStringLiteral("I06"), QStringLiteral("CFOP"), 4, 4, 1,
                   QVariant(SomenteDigitosCFe(p.CFOP)), L("CFOP"));
    wStr(QStringLiteral("I07"), QStringLiteral("uCom"), 1, 6, 1, p.uCom, L("Unidade Comercial"));
    Gerador.wCampo(T::tcDe4, QStringLiteral("I08"), QStringLiteral("qCom"), 5, 15, 1, p.qCom,
                   L("Quantidade Comercial"));
    // Fuel prices carry three decimals, such as 5.799, and other prices two. This goes together
    // with the truncation rule chosen from the same flag.
    Gerador.wCampo(p.EhCombustivel ? T::tcDe3 : T::tcDe2, QStringLiteral("I09"), QStringLiteral("vUnCom"), 3,
                   15, 1, QVariant(p.vUnCom), L("Valor Unitário de Comercialização"));
    if (full)
        wDec(T::tcDe2, QStringLiteral("I10"), QStringLiteral("vProd"), 3, 15, 1, p.vProd,
             L("Valor Total Bruto dos Produtos ou Serviços"));
    wStr(QStringLiteral("I11"), QStringLiteral("indRegra"), 1, 1, 1, indRegraToStr(p.indRegra),
         L("Item do Pedido de Compra da DI – adição"));
    wDec(T::tcDe2, QStringLiteral("I12"), QStringLiteral("vDesc"), 3, 15, 0, p.vDesc, L("Valor do desconto"));
    wDec(T::tcDe2, QStringLiteral("I13"), QStringLiteral("vOutro"), 3, 15, 0, p.vOutro,
         L("Outras Despesas Acessórias"));
    // The net value and the shares of the subtotal discount and surcharge go only into the full
    // document; the short form carries just the item's own vDesc and vOutro.
    if (full) {
        wDec(T::tcDe2, QStringLiteral("I14"), QStringLiteral("vItem"), 3, 15, 1, p.vItem,
             L("Valor líquido do Item"));
        wDec(T::tcDe2, QStringLiteral("I15"), QStringLiteral("vRatDesc"), 3, 15, 0, p.vRatDesc,
             L("Rateio do desconto sobre subtotal"));
        wDec(T::tcDe2, QStringLiteral("I16"), QStringLiteral("vRatAcr"), 3, 15, 0, p.vRatAcr,
             L("Rateio do acréscimo sobre subtotal"));
    }
    // xCampoDet is placed by hand inside the group's name, so it is escaped here; an ampersand or
    // a quotation mark in it would otherwise break the attribute.
    for (const TobsFiscoDetCollectionItem &obs : p.obsFiscoDet) {
        Gerador.wGrupo(
            QStringLiteral("obsFiscoDet xCampoDet=\"%1\"").arg(fiscal::EscapaXML(obs.xCampoDet.trimmed())),
            QStringLiteral("I18"));
        wStr(QStringLiteral("I19"), QStringLiteral("xTextoDet"), 1, 60, 1, obs.xTextoDet,
             L("Conteúdo do Campo"));
        Gerador.wGrupo(QStringLiteral("/obsFiscoDet"));
    }
    // Zero means that no product code was informed, and wInt then leaves the tag out. tcInt64
    // matches the type lerItem uses to read it.
    if (v10)
        wInt(QStringLiteral("I20"), QStringLiteral("cANP"), 9, 9, 0, p.cANP,
             L("Código ANP referente ao Produto"), T::tcInt64);
    Gerador.wGrupo(QStringLiteral("/prod"));
}

} // namespace tavil::pos::fscCFe
