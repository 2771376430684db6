#include "fiscal/nfe/xml/nfe_reader.h"

#include <QRegularExpression>

#include "fiscal/dfe/fsc_exception.h"
#include "fiscal/enums/identification_codes.h"
#include "shared/routines/text/text_normalization.h"

namespace tavil::fiscal {

using T = TfscTipoCampo;

namespace {

constexpr int kCodigoBrasil = 1058;
const QString kBrasil = QStringLiteral("BRASIL");

} // namespace

TNFeR::TNFeR(TNFe &AOwner) : m_nfe(&AOwner) {}

QString TNFeR::Texto(const QString &tag)
{
    return m_leitor.rCampo(T::tcStr, tag).toString();
}

QString TNFeR::Esp(const QString &tag)
{
    return m_leitor.rCampo(T::tcEsp, tag).toString();
}

int TNFeR::Inteiro(const QString &tag)
{
    return m_leitor.rCampo(T::tcInt, tag).toInt();
}

Currency TNFeR::Decimal(TfscTipoCampo tipo, const QString &tag)
{
    return ConverteDecimalLido(tipo, m_leitor.rCampo(T::tcStr, tag).toString(), tag);
}

double TNFeR::Real(TfscTipoCampo tipo, const QString &tag)
{
    return m_leitor.rCampo(tipo, tag).toDouble();
}

TDateTime TNFeR::Data(TfscTipoCampo tipo, const QString &tag)
{
    return TDateTime(m_leitor.rCampo(tipo, tag).toDouble());
}

QString TNFeR::Fuso(const QString &tag)
{
    static const QRegularExpression offset(QStringLiteral("T\\d{2}:\\d{2}(?::\\d{2})?([+-]\\d{2}:\\d{2})$"));
    const QRegularExpressionMatch m = offset.match(Texto(tag));
    return m.hasMatch() ? m.captured(1) : QString();
}

bool TNFeR::Grupo(int nivel, const QString &tag, int item)
{
    return !m_leitor.rExtrai(nivel, tag, {}, item).isEmpty();
}

bool TNFeR::LerXml()
{
    TNFe &nfe = *m_nfe;
    m_leitor.setGrupo(m_leitor.Arquivo());
    if (!m_leitor.ErroXML().isEmpty())
        throw EFscException(QStringLiteral("XML mal formado: ") + m_leitor.ErroXML());

    // The identifier of infNFe, or the first Id of the text when there is no infNFe.
    nfe.infNFe.ID = m_leitor.rAtributo(QStringLiteral("Id="), QStringLiteral("infNFe")).toString();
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
    ide.cUF = Inteiro(QStringLiteral("cUF"));
    ide.cNF = Inteiro(QStringLiteral("cNF"));
    // A numeric code of zero is kept as -2, which the access-key routine takes as zero.
    if (ide.cNF == 0)
        ide.cNF = -2;
    ide.natOp = Texto(QStringLiteral("natOp"));
    ide.indPag = Codigo(StrToIndicadorPagamento, QStringLiteral("indPag"));
    ide.modelo = Inteiro(QStringLiteral("mod"));
    ide.serie = Inteiro(QStringLiteral("serie"));
    ide.nNF = Inteiro(QStringLiteral("nNF"));
    if (!aPartirDe(3)) {
        ide.dEmi = Data(T::tcDat, QStringLiteral("dEmi"));
        ide.dSaiEnt = Data(T::tcDat, QStringLiteral("dSaiEnt"));
        ide.hSaiEnt = Data(T::tcHor, QStringLiteral("hSaiEnt"));
    } else {
        ide.dEmi = Data(T::tcDatHor, QStringLiteral("dhEmi"));
        ide.dEmiFuso = Fuso(QStringLiteral("dhEmi"));
        ide.dSaiEnt = Data(T::tcDatHor, QStringLiteral("dhSaiEnt"));
        ide.dSaiEntFuso = Fuso(QStringLiteral("dhSaiEnt"));
    }
    ide.tpNF = Codigo(StrToTipoNFe, QStringLiteral("tpNF"));
    if (aPartirDe(3))
        ide.idDest = Codigo(StrToDestinoOperacao, QStringLiteral("idDest"));
    ide.cMunFG = Inteiro(QStringLiteral("cMunFG"));
    ide.tpImp = Codigo(StrToTipoImpressao, QStringLiteral("tpImp"));
    ide.tpEmis = Codigo(StrToTipoEmissao, QStringLiteral("tpEmis"));
    ide.cDV = Inteiro(QStringLiteral("cDV"));
    ide.tpAmb = Codigo(StrToTipoAmbiente, QStringLiteral("tpAmb"));
    ide.finNFe = Codigo(StrToFinalidadeNFe, QStringLiteral("finNFe"));
    if (aPartirDe(3)) {
        ide.indFinal = Codigo(StrToConsumidorFinal, QStringLiteral("indFinal"));
        ide.indPres = Codigo(StrToPresencaComprador, QStringLiteral("indPres"));
    }
    if (aPartirDe(4))
        ide.indIntermed = Codigo(StrToIndIntermed, QStringLiteral("indIntermed"));
    ide.procEmi = Codigo(StrToProcessoEmissao, QStringLiteral("procEmi"));
    ide.verProc = Texto(QStringLiteral("verProc"));
    ide.dhCont = Data(T::tcDatHor, QStringLiteral("dhCont"));
    ide.dhContFuso = Fuso(QStringLiteral("dhCont"));
    ide.xJust = Texto(QStringLiteral("xJust"));
    LerReferenciados();
}

void TNFeR::LerReferenciados()
{
    TNFrefCollection &lista = m_nfe->Ide.NFref;
    lista.Clear();
    for (int i = 1; Grupo(2, QStringLiteral("NFref"), i); ++i) {
        TNFrefCollectionItem &ref = lista.New();
        ref.refNFe = Esp(QStringLiteral("refNFe"));
        ref.refNFeSig = Esp(QStringLiteral("refNFeSig"));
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

namespace {

// The address groups of the issuer and the recipient: a missing country is Brazil.
template <typename Leitura> void lerEndereco(TEndereco &e, Leitura &&campo)
{
    e.xLgr = campo.texto(QStringLiteral("xLgr"));
    e.nro = campo.texto(QStringLiteral("nro"));
    e.xCpl = campo.texto(QStringLiteral("xCpl"));
    e.xBairro = campo.texto(QStringLiteral("xBairro"));
    e.cMun = campo.inteiro(QStringLiteral("cMun"));
    e.xMun = campo.texto(QStringLiteral("xMun"));
    e.UF = campo.texto(QStringLiteral("UF"));
    e.CEP = campo.inteiro(QStringLiteral("CEP"));
    e.cPais = campo.inteiro(QStringLiteral("cPais"));
    if (e.cPais == 0)
        e.cPais = kCodigoBrasil;
    e.xPais = campo.texto(QStringLiteral("xPais"));
    if (e.xPais.isEmpty())
        e.xPais = kBrasil;
    e.fone = campo.texto(QStringLiteral("fone"));
}

struct CampoLeitor
{
    TLeitor &l;
    QString texto(const QString &tag) { return l.rCampo(TfscTipoCampo::tcStr, tag).toString(); }
    int inteiro(const QString &tag) { return l.rCampo(TfscTipoCampo::tcInt, tag).toInt(); }
};

} // namespace

void TNFeR::LerEmit()
{
    TEmit &emit = m_nfe->Emit;
    if (!Grupo(1, QStringLiteral("emit")))
        return;
    emit.CNPJCPF = m_leitor.rCampoCNPJCPF();
    emit.xNome = Texto(QStringLiteral("xNome"));
    emit.xFant = Texto(QStringLiteral("xFant"));
    emit.IE = Texto(QStringLiteral("IE"));
    emit.IEST = Texto(QStringLiteral("IEST"));
    emit.IM = Texto(QStringLiteral("IM"));
    emit.CNAE = Texto(QStringLiteral("CNAE"));
    emit.CRT = Codigo(StrToCRT, QStringLiteral("CRT"));
    Grupo(1, QStringLiteral("emit"));
    if (Grupo(2, QStringLiteral("enderEmit")))
        lerEndereco(emit.EnderEmit, CampoLeitor{m_leitor});
}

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
        dest.indIEDest = TfscindIEDest::inNaoContribuinte;
        return;
    }
    dest.CNPJCPF = m_leitor.rCampoCNPJCPF();
    if (aPartirDe(3))
        dest.idEstrangeiro = Texto(QStringLiteral("idEstrangeiro"));
    dest.xNome = Texto(QStringLiteral("xNome"));
    if (aPartirDe(3))
        dest.indIEDest = Codigo(StrToIndIEDest, QStringLiteral("indIEDest"));
    dest.IE = Texto(QStringLiteral("IE"));
    dest.ISUF = Texto(QStringLiteral("ISUF"));
    if (aPartirDe(3))
        dest.IM = Texto(QStringLiteral("IM"));
    dest.email = Texto(QStringLiteral("email"));
    Grupo(1, QStringLiteral("dest"));
    if (Grupo(2, QStringLiteral("enderDest")))
        lerEndereco(dest.EnderDest, CampoLeitor{m_leitor});
}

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

void TNFe::SetXMLString(const QString &AValue)
{
    TNFeR leitor(*this);
    leitor.Leitor().setArquivo(AValue);
    leitor.LerXml();
}

} // namespace tavil::fiscal
