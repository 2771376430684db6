/*
 * Fills a TNFe from the XML text of an NF-e. SetXMLString hands the text to a TNFeR, and LerXml
 * checks the XML, the identifier and the version before running the group readers one after
 * another. A group reader selects its element with Grupo and then reads tags from that selection,
 * either through a table that pairs a tag with a member or through small typed helpers. The
 * selected group lives in m_leitor and is shared by these methods, so a parent's own fields must
 * be read before a nested group is selected. The layout version, stored before the first group,
 * decides which tables are used for ide and dest.
 */
#include "fiscal/nfe/xml/nfe_reader.h"
#include "fiscal/nfe/xml/nfe_reader_campos.h"

#include <QRegularExpression>

#include "fiscal/dfe/fsc_exception.h"
#include "fiscal/enums/identification_codes.h"
#include "shared/routines/text/text_normalization.h"

namespace tavil::fiscal {

using T = TfscTipoCampo;

namespace {

using namespace leitura;

constexpr int kCodigoBrasil = 1058;
const QString kBrasil = QStringLiteral("BRASIL");

// The offset ("-04:00") a date-time text was written with; empty when it has none.
QString fusoDoTexto(const QString &texto)
{
    // The offset counts only at the end of the text and after a time: "2024-05-10T08:30:00-04:00"
    // gives "-04:00", while a plain date, a final "Z" or fractional seconds give an empty text.
    // Seconds are optional.
    static const QRegularExpression offset(QStringLiteral("T\\d{2}:\\d{2}(?::\\d{2})?([+-]\\d{2}:\\d{2})$"));
    const QRegularExpressionMatch m = offset.match(texto);
    return m.hasMatch() ? m.captured(1) : QString();
}

// A date-time field with the offset it was written with.
template <auto Data, auto Fuso> void dataHoraComFuso(ClasseDe<Data> &g, const TCampoLido &c)
{
    // Both members must belong to the same class, the one that declares Data. The offset comes
    // from the raw text and is assigned even when empty, so a value left from an earlier reading
    // does not survive.
    g.*Data = c.data(TfscTipoCampo::tcDatHor);
    g.*Fuso = fusoDoTexto(c.texto());
}

// The fields of ide up to the number, in every layout.
const TabelaCampos<TIde> &camposIdeInicio()
{
    static const TabelaCampos<TIde> tabela{
        {"cUF", inteiro<&TIde::cUF>},
        {"cNF",
         [](TIde &i, const TCampoLido &c) {
             // Leading zeros are lost here: "00000123" becomes 123. "00000000" becomes 0 and is
             // then stored as -2, so code that uses cNF must expect that value.
             i.cNF = c.inteiro();
             // A numeric code of zero is kept as -2, which the access-key routine takes as zero.
             if (i.cNF == 0)
                 i.cNF = -2;
         }},
        {"natOp", texto<&TIde::natOp>},
        {"indPag", codigo<&TIde::indPag, StrToIndicadorPagamento>},
        {"mod", inteiro<&TIde::modelo>},
        {"serie", inteiro<&TIde::serie>},
        {"nNF", inteiro<&TIde::nNF>},
    };
    return tabela;
}

// The dates of layout 2.00.
const TabelaCampos<TIde> &camposIdeDatasV2()
{
    static const TabelaCampos<TIde> tabela{
        {"dEmi", data<&TIde::dEmi>},
        {"dSaiEnt", data<&TIde::dSaiEnt>},
        {"hSaiEnt", data<&TIde::hSaiEnt, TfscTipoCampo::tcHor>},
    };
    return tabela;
}

// From layout 3.10: the dates with their offsets.
const TabelaCampos<TIde> &camposIdeDatasV3()
{
    // These entries fill the same dEmi and dSaiEnt as the 2.00 table, but from tags that hold date
    // and time together. hSaiEnt is not set on this path.
    static const TabelaCampos<TIde> tabela{
        {"dhEmi", dataHoraComFuso<&TIde::dEmi, &TIde::dEmiFuso>},
        {"dhSaiEnt", dataHoraComFuso<&TIde::dSaiEnt, &TIde::dSaiEntFuso>},
    };
    return tabela;
}

// Between the dates and the closing fields, in every layout.
const TabelaCampos<TIde> &camposIdeMeio()
{
    static const TabelaCampos<TIde> tabela{
        {"tpNF", codigo<&TIde::tpNF, StrToTipoNFe>},
        {"cMunFG", inteiro<&TIde::cMunFG>},
        {"tpImp", codigo<&TIde::tpImp, StrToTipoImpressao>},
        {"tpEmis", codigo<&TIde::tpEmis, StrToTipoEmissao>},
        {"cDV", inteiro<&TIde::cDV>},
        {"tpAmb", codigo<&TIde::tpAmb, StrToTipoAmbiente>},
        {"finNFe", codigo<&TIde::finNFe, StrToFinalidadeNFe>},
    };
    return tabela;
}

// From layout 3.10: the destination and the consumer fields.
const TabelaCampos<TIde> &camposIdeConsumidorV3()
{
    static const TabelaCampos<TIde> tabela{
        {"idDest", codigo<&TIde::idDest, StrToDestinoOperacao>},
        {"indFinal", codigo<&TIde::indFinal, StrToConsumidorFinal>},
        {"indPres", codigo<&TIde::indPres, StrToPresencaComprador>},
    };
    return tabela;
}

// The closing fields of ide in every layout (indIntermed, of 4.00, is read apart).
const TabelaCampos<TIde> &camposIdeFim()
{
    static const TabelaCampos<TIde> tabela{
        {"procEmi", codigo<&TIde::procEmi, StrToProcessoEmissao>},
        {"verProc", texto<&TIde::verProc>},
        {"dhCont", dataHoraComFuso<&TIde::dhCont, &TIde::dhContFuso>},
        {"xJust", texto<&TIde::xJust>},
    };
    return tabela;
}

// The issuer's CNPJCPF and address are not in this table: LerEmit reads the first through
// rCampoCNPJCPF and the second from a nested group.
const TabelaCampos<TEmit> &camposEmit()
{
    static const TabelaCampos<TEmit> tabela{
        {"xNome", texto<&TEmit::xNome>},
        {"xFant", texto<&TEmit::xFant>},
        {"IE", texto<&TEmit::IE>},
        {"IEST", texto<&TEmit::IEST>},
        {"IM", texto<&TEmit::IM>},
        {"CNAE", texto<&TEmit::CNAE>},
        {"CRT", codigo<&TEmit::CRT, StrToCRT>},
    };
    return tabela;
}

// The address groups of the issuer and the recipient: a missing country is Brazil.
const TabelaCampos<TEndereco> &camposEndereco()
{
    using E = TEndereco;
    static const TabelaCampos<E> tabela{
        {"xLgr", texto<&E::xLgr>},
        {"nro", texto<&E::nro>},
        {"xCpl", texto<&E::xCpl>},
        {"xBairro", texto<&E::xBairro>},
        {"cMun", inteiro<&E::cMun>},
        {"xMun", texto<&E::xMun>},
        {"UF", texto<&E::UF>},
        {"CEP", inteiro<&E::CEP>},
        {"cPais",
         [](E &e, const TCampoLido &c) {
             // Code and name get their defaults independently. A zero code beside a filled xPais
             // gives 1058 with the name as written.
             e.cPais = c.inteiro();
             if (e.cPais == 0)
                 e.cPais = kCodigoBrasil;
         }},
        {"xPais",
         [](E &e, const TCampoLido &c) {
             e.xPais = c.texto();
             if (e.xPais.isEmpty())
                 e.xPais = kBrasil;
         }},
        {"fone", texto<&E::fone>},
    };
    return tabela;
}

// The recipient's fields of layout 3.10 on (2.00 reads only the common ones).
const TabelaCampos<TDest> &camposDestV3()
{
    static const TabelaCampos<TDest> tabela{
        {"idEstrangeiro", texto<&TDest::idEstrangeiro>},
        {"xNome", texto<&TDest::xNome>},
        {"indIEDest", codigo<&TDest::indIEDest, StrToIndIEDest>},
        {"IE", texto<&TDest::IE>},
        {"ISUF", texto<&TDest::ISUF>},
        {"IM", texto<&TDest::IM>},
        {"email", texto<&TDest::email>},
    };
    return tabela;
}

// idEstrangeiro, indIEDest and IM have no entry here, so with this table they keep the values the
// TDest already had.
const TabelaCampos<TDest> &camposDestV2()
{
    static const TabelaCampos<TDest> tabela{
        {"xNome", texto<&TDest::xNome>},
        {"IE", texto<&TDest::IE>},
        {"ISUF", texto<&TDest::ISUF>},
        {"email", texto<&TDest::email>},
    };
    return tabela;
}

} // namespace

// Keeps only the address of the caller's TNFe, which must outlive the reader. Nothing is read
// until LerXml runs.
TNFeR::TNFeR(TNFe &AOwner) : m_nfe(&AOwner) {}

// The tag is looked up in the group selected at that moment, so the same call with xNome gives a
// different party's name depending on the last Grupo.
QString TNFeR::Texto(const QString &tag)
{
    return m_leitor.rCampo(T::tcStr, tag).toString();
}

QString TNFeR::Esp(const QString &tag)
{
    return m_leitor.rCampo(T::tcEsp, tag).toString();
}

// A value that cannot be converted gives 0, so the caller cannot tell it from a written zero.
int TNFeR::Inteiro(const QString &tag)
{
    return m_leitor.rCampo(T::tcInt, tag).toInt();
}

Currency TNFeR::Decimal(TfscTipoCampo tipo, const QString &tag)
{
    return m_leitor.rDecimal(tipo, tag);
}

double TNFeR::Real(TfscTipoCampo tipo, const QString &tag)
{
    return m_leitor.rCampo(tipo, tag).toDouble();
}

TDateTime TNFeR::Data(TfscTipoCampo tipo, const QString &tag)
{
    // The reader delivers dates as a number, which becomes the TDateTime directly. A value that
    // does not convert gives TDateTime(0).
    return TDateTime(m_leitor.rCampo(tipo, tag).toDouble());
}

QString TNFeR::Fuso(const QString &tag)
{
    return fusoDoTexto(Texto(tag));
}

// Besides telling whether the group exists, this call changes what the field helpers read next.
// Repeated groups are numbered from 1 by item.
bool TNFeR::Grupo(int nivel, const QString &tag, int item)
{
    return !m_leitor.rExtrai(nivel, tag, {}, item).isEmpty();
}

// Either returns true or leaves by an exception; there is no false result. The TNFe is filled in
// place, so an exception can leave it partly changed.
bool TNFeR::LerXml()
{
    TNFe &nfe = *m_nfe;
    m_leitor.setGrupo(m_leitor.Arquivo());
    if (!m_leitor.ErroXML().isEmpty())
        throw EFscException(QStringLiteral("XML mal formado: ") + m_leitor.ErroXML());

    // The identifier of infNFe, or the first Id of the text when there is no infNFe.
    nfe.infNFe.ID = m_leitor.rAtributo(QStringLiteral("Id="), QStringLiteral("infNFe")).toString();
    // The digits are extracted only for this test, and the ID keeps its prefix. An empty ID, or
    // "NFe" with no digit after it, stops the reading.
    if (shared::ApenasNumeros(nfe.infNFe.ID).isEmpty())
        throw EFscException(QStringLiteral("Não encontrei o atributo: Id"));

    QString versao =
        m_leitor.rAtributo(QStringLiteral("versao="), QStringLiteral("infNFe")).toString().trimmed();
    versao.replace(QLatin1Char(','), QLatin1Char('.'));
    bool ok = false;
    const double v = versao.toDouble(&ok);
    if (versao.isEmpty() || !ok)
        throw EFscException(QStringLiteral("Não encontrei o atributo: versao"));
    nfe.infNFe.Versao = v;
    // Must be set before the group readers run, since they choose their tables by version: 1.10
    // and 2.00 take the V2 ones, 3.10 and 4.00 the V3 ones.
    m_versao = v;

    LerIde();
    LerEmit();
    LerAvulsa();
    LerDest();
    LerLocal(QStringLiteral("retirada"), nfe.Retirada);
    LerLocal(QStringLiteral("entrega"), nfe.Entrega);
    LerAutXML();

    LerItens();

    LerTotal();
    LerTransp();
    LerCobr();
    LerPag();
    // The presence of the group decides here, not the layout version. Without it infIntermed stays
    // as it was.
    if (Grupo(1, QStringLiteral("infIntermed"))) {
        nfe.infIntermed.CNPJ = Texto(QStringLiteral("CNPJ"));
        nfe.infIntermed.idCadIntTran = Texto(QStringLiteral("idCadIntTran"));
    }
    LerInfAdic();
    LerExportaCompraCana();
    LerRespTecAssinaturaSupl();
    LerProtocolo();
    return true;
}

void TNFeR::LerIde()
{
    TIde &ide = m_nfe->Ide;
    if (!Grupo(1, QStringLiteral("ide")))
        return;
    camposIdeInicio().ler(m_leitor, ide);
    (aPartirDe(3) ? camposIdeDatasV3() : camposIdeDatasV2()).ler(m_leitor, ide);
    camposIdeMeio().ler(m_leitor, ide);
    if (aPartirDe(3))
        camposIdeConsumidorV3().ler(m_leitor, ide);
    if (aPartirDe(4))
        ide.indIntermed = Codigo(StrToIndIntermed, QStringLiteral("indIntermed"));
    camposIdeFim().ler(m_leitor, ide);
    // Comes last because it selects the NFref groups. cUF, mod, serie and nNF also exist inside
    // those, so reading them for ide after this call would look in the wrong group.
    LerReferenciados();
}

void TNFeR::LerReferenciados()
{
    TNFrefCollection &lista = m_nfe->Ide.NFref;
    // Emptying the list first keeps a second reading into the same TNFe from doubling the entries.
    lista.Clear();
    // The loop stops at the first index that is not found: with three NFref groups it adds items
    // for 1, 2 and 3 and ends at 4.
    for (int i = 1; Grupo(2, QStringLiteral("NFref"), i); ++i) {
        TNFrefCollectionItem &ref = lista.New();
        ref.refNFe = Esp(QStringLiteral("refNFe"));
        ref.refNFeSig = Esp(QStringLiteral("refNFeSig"));
        // refNF and refNFP share tags such as cUF, mod and nNF, and both are read from the
        // selected NFref. Testing for the enclosing tag decides which structure receives them; the
        // other one keeps its initial values.
        if (!Esp(QStringLiteral("refNF")).trimmed().isEmpty()) {
            ref.RefNF.cUF = Inteiro(QStringLiteral("cUF"));
            ref.RefNF.AAMM = Esp(QStringLiteral("AAMM"));
            ref.RefNF.CNPJ = Esp(QStringLiteral("CNPJ"));
            ref.RefNF.modelo = Inteiro(QStringLiteral("mod"));
            ref.RefNF.serie = Inteiro(QStringLiteral("serie"));
            ref.RefNF.nNF = Inteiro(QStringLiteral("nNF"));
        }
        if (!Esp(QStringLiteral("refNFP")).trimmed().isEmpty()) {
            ref.RefNFP.cUF = Inteiro(QStringLiteral("cUF"));
            ref.RefNFP.AAMM = Esp(QStringLiteral("AAMM"));
            ref.RefNFP.CNPJCPF = m_leitor.rCampoCNPJCPF();
            ref.RefNFP.IE = Esp(QStringLiteral("IE"));
            // modelo is text in RefNFP but a number in RefNF. Passing through an integer drops
            // leading zeros, so "04" is stored as "4".
            ref.RefNFP.modelo = QString::number(Inteiro(QStringLiteral("mod")));
            ref.RefNFP.serie = Inteiro(QStringLiteral("serie"));
            ref.RefNFP.nNF = Inteiro(QStringLiteral("nNF"));
        }
        ref.refCTe = Esp(QStringLiteral("refCTe"));
        ref.RefECF.modelo = Codigo(StrToECFModRef, QStringLiteral("mod"));
        ref.RefECF.nECF = Texto(QStringLiteral("nECF"));
        ref.RefECF.nCOO = Texto(QStringLiteral("nCOO"));
    }
}

void TNFeR::LerEmit()
{
    TEmit &emit = m_nfe->Emit;
    if (!Grupo(1, QStringLiteral("emit")))
        return;
    // The issuer's own fields are read while emit is still selected; the call for enderEmit below
    // moves the selection to the address.
    emit.CNPJCPF = m_leitor.rCampoCNPJCPF();
    camposEmit().ler(m_leitor, emit);
    if (Grupo(2, QStringLiteral("enderEmit")))
        camposEndereco().ler(m_leitor, emit.EnderEmit);
}

// A missing group returns before any assignment, so Avulsa keeps its previous contents instead of
// being cleared.
void TNFeR::LerAvulsa()
{
    TAvulsa &a = m_nfe->Avulsa;
    if (!Grupo(1, QStringLiteral("avulsa")))
        return;
    a.CNPJ = Texto(QStringLiteral("CNPJ"));
    a.xOrgao = Texto(QStringLiteral("xOrgao"));
    a.matr = Texto(QStringLiteral("matr"));
    a.xAgente = Texto(QStringLiteral("xAgente"));
    a.fone = Texto(QStringLiteral("fone"));
    a.UF = Texto(QStringLiteral("UF"));
    a.nDAR = Texto(QStringLiteral("nDAR"));
    a.dEmi = Data(T::tcDat, QStringLiteral("dEmi"));
    a.vDAR = Decimal(T::tcDe2, QStringLiteral("vDAR"));
    a.repEmi = Texto(QStringLiteral("repEmi"));
    a.dPag = Data(T::tcDat, QStringLiteral("dPag"));
}

void TNFeR::LerDest()
{
    TDest &dest = m_nfe->Dest;
    if (!Grupo(1, QStringLiteral("dest"))) {
        // A note without a recipient still needs a defined indicator, so it is set to
        // non-contributor. The other members of dest are left alone.
        dest.indIEDest = TfscindIEDest::inNaoContribuinte;
        return;
    }
    dest.CNPJCPF = m_leitor.rCampoCNPJCPF();
    (aPartirDe(3) ? camposDestV3() : camposDestV2()).ler(m_leitor, dest);
    if (Grupo(2, QStringLiteral("enderDest")))
        camposEndereco().ler(m_leitor, dest.EnderDest);
}

// One reader serves both retirada and entrega, whose address fields sit directly in the group.
// Unlike the address table, it puts no default on the country: a cPais of 0 stays 0 and an empty
// xPais stays empty.
void TNFeR::LerLocal(const QString &tag, TLocal &local)
{
    if (!Grupo(1, tag))
        return;
    local.CNPJCPF = m_leitor.rCampoCNPJCPF();
    local.xNome = Texto(QStringLiteral("xNome"));
    local.xLgr = Texto(QStringLiteral("xLgr"));
    local.nro = Texto(QStringLiteral("nro"));
    local.xCpl = Texto(QStringLiteral("xCpl"));
    local.xBairro = Texto(QStringLiteral("xBairro"));
    local.cMun = Inteiro(QStringLiteral("cMun"));
    local.xMun = Texto(QStringLiteral("xMun"));
    local.UF = Texto(QStringLiteral("UF"));
    local.CEP = Inteiro(QStringLiteral("CEP"));
    local.cPais = Inteiro(QStringLiteral("cPais"));
    local.xPais = Texto(QStringLiteral("xPais"));
    local.fone = Texto(QStringLiteral("fone"));
    local.email = Texto(QStringLiteral("email"));
    local.IE = Texto(QStringLiteral("IE"));
}

void TNFeR::LerAutXML()
{
    TautXMLCollection &lista = m_nfe->autXML;
    lista.Clear();
    for (int i = 1; Grupo(1, QStringLiteral("autXML"), i); ++i)
        lista.New().CNPJCPF = m_leitor.rCampoCNPJCPF();
}

// The reader lives only for this call and writes straight into this object. The text must be set
// before LerXml. Its result can be ignored because failures arrive as exceptions, which pass on to
// the caller.
void TNFe::SetXMLString(const QString &AValue)
{
    TNFeR leitor(*this);
    leitor.Leitor().setArquivo(AValue);
    leitor.LerXml();
}

} // namespace tavil::fiscal
