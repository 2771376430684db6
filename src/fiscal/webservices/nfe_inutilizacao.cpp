/*
 * Requests that a range of invoice numbers of one series be voided, and keeps the authority's
 * answer together with the request. DefinirDadosMsg hands the service's fields to a TinutNFe,
 * which builds the ID and the XML that is then signed. TratarResposta reads the answer through
 * TRetInutNFe and, for two of the statuses, joins both texts into a ProcInutNFe record. The ID
 * links the steps, since its digits also name the saved file, so the message must be built before
 * the answer is handled. TinutNFe can also be filled back from a saved XML.
 */
#include "fiscal/webservices/nfe_inutilizacao.h"

#include <QDir>
#include <QFile>

#include "fiscal/dfe/xml_documento.h"
#include "fiscal/dfe/xml_node_reader.h"
#include "fiscal/dfe/xml_texto.h"
#include "fiscal/enums/state_codes.h"
#include "fiscal/webservices/fsc_nfe.h"
#include "fiscal/webservices/retornos_nfe.h"
#include "shared/routines/text/text_normalization.h"

namespace tavil::fiscal {

namespace {

const QString kNameSpaceNFe = QStringLiteral("http://www.portalfiscal.inf.br/nfe");

QString filho(const xmlNode *pai, const char *nome)
{
    return textoNo(filhoPorNome(pai, nome)).trimmed();
}

// Pads with zeros on the left but never cuts: 7 in three places gives "007", while 1234 in three
// places stays "1234" and would lengthen the ID.
QString preenche(int valor, int tamanho)
{
    return QString::number(valor).rightJustified(tamanho, QLatin1Char('0'));
}

// Only the value is escaped, so "A & B" is written as "A &amp; B"; the name must already be a
// valid tag.
QString elemento(const QString &nome, const QString &valor)
{
    return QLatin1Char('<') + nome + QLatin1Char('>') + valor.toHtmlEscaped() + QStringLiteral("</") + nome +
           QLatin1Char('>');
}

// A missing tag counts as homologação, so a document that does not state its environment is never
// read as a production one.
TfscTipoAmbiente ambiente(const QString &codigo)
{
    bool ok = false;
    return codigo.isEmpty() ? TfscTipoAmbiente::taHomologacao : StrToTipoAmbiente(ok, codigo);
}

} // namespace

// Both texts lose their own XML declaration because a declaration may appear only at the very
// start of a document, where the one added here stands.
QString MontaRegistroInutilizacao(const QString &raiz, const QString &versao, const QString &nameSpace,
                                  const QString &pedido, const QString &resposta)
{
    return kDeclaracaoUTF8 + QLatin1Char('<') + raiz + QStringLiteral(" versao=\"") + versao +
           QStringLiteral("\" xmlns=\"") + nameSpace + QStringLiteral("\">") + RemoveDeclaracao(pedido) +
           RemoveDeclaracao(resposta) + QStringLiteral("</") + raiz + QLatin1Char('>');
}

// Returns false only when the text is empty or cannot be parsed. A readable document without
// infInut gives true with nothing but versao filled, so callers have to look at cStat as well.
// Numbers that are missing or malformed become 0.
bool TRetInutNFe::LerXml()
{
    const XmlDocPtr doc = XmlRetorno.trimmed().isEmpty() ? XmlDocPtr() : LeXmlSeguro(XmlRetorno);
    xmlNode *raiz = doc ? xmlDocGetRootElement(doc.get()) : nullptr;
    if (!raiz)
        return false;
    versao = atributo(raiz, "versao");
    // Three shapes are accepted: retInutNFe as the root, retInutNFe inside another root such as
    // the saved ProcInutNFe, and infInut directly under the root. In the second shape versao is
    // the one of the outer root.
    xmlNode *grupo = nomeLocal(raiz) == QLatin1String("retInutNFe") ? raiz : filhoPorNome(raiz, "retInutNFe");
    if (grupo)
        grupo = filhoPorNome(grupo, "infInut");
    else
        grupo = filhoPorNome(raiz, "infInut");
    if (!grupo)
        return true;
    Id = atributo(grupo, "Id");
    tpAmb = ambiente(filho(grupo, "tpAmb"));
    verAplic = filho(grupo, "verAplic");
    cStat = filho(grupo, "cStat").toInt();
    xMotivo = filho(grupo, "xMotivo");
    cUF = filho(grupo, "cUF").toInt();
    ano = filho(grupo, "ano").toInt();
    CNPJ = LeCNPJCPFNo(grupo).trimmed();
    Modelo = filho(grupo, "mod").toInt();
    Serie = filho(grupo, "serie").toInt();
    nNFIni = filho(grupo, "nNFIni").toInt();
    nNFFin = filho(grupo, "nNFFin").toInt();
    dhRecbto = LeDataHoraRetorno(filho(grupo, "dhRecbto"));
    nProt = filho(grupo, "nProt");
    xJust = filho(grupo, "xJust");
    return true;
}

// Changes the object as well as returning text: ano is reduced to its short form and ID is rebuilt
// from the current fields, replacing any ID read earlier.
QString TinutNFe::GerarXML()
{
    const QString documento = shared::ApenasNumeros(CNPJ);
    // A CPF is accepted as the issuer only for this state code and only with exactly 11 digits. In
    // all other cases the digits are written in a CNPJ element, whatever their number.
    const bool cpfMT = cUF == 51 && documento.size() == 11;
    // 2024 becomes 24, and a year already given as 24 stays so, which lets GerarXML run twice on
    // the same object with the same result.
    if (ano > 2000)
        ano -= 2000;
    // The parts have fixed widths. With state 35, year 24, a 14-digit CNPJ, model 55, series 1 and
    // numbers 1 to 10, the ID is "ID", "35", "24", the CNPJ, "55", "001", "000000001" and
    // "000000010", 43 characters in all. Three zeros bring an 11-digit CPF to the same 14 places.
    // The elements below carry the same numbers without padding.
    ID = QStringLiteral("ID") + preenche(cUF, 2) + preenche(ano % 100, 2) +
         (cpfMT ? QStringLiteral("000") + documento : documento) + preenche(modelo, 2) + preenche(serie, 3) +
         preenche(nNFIni, 9) + preenche(nNFFin, 9);
    QString xml = QStringLiteral("<inutNFe xmlns=\"") + kNameSpaceNFe + QStringLiteral("\" versao=\"") +
                  Versao + QStringLiteral("\"><infInut Id=\"") + ID + QStringLiteral("\">") +
                  elemento(QStringLiteral("tpAmb"), TipoAmbienteToStr(tpAmb)) +
                  elemento(QStringLiteral("xServ"), QStringLiteral("INUTILIZAR")) +
                  elemento(QStringLiteral("cUF"), QString::number(cUF)) +
                  elemento(QStringLiteral("ano"), QString::number(ano)) +
                  elemento(cpfMT ? QStringLiteral("CPF") : QStringLiteral("CNPJ"), documento) +
                  elemento(QStringLiteral("mod"), QString::number(modelo)) +
                  elemento(QStringLiteral("serie"), QString::number(serie)) +
                  elemento(QStringLiteral("nNFIni"), QString::number(nNFIni)) +
                  elemento(QStringLiteral("nNFFin"), QString::number(nNFFin)) +
                  elemento(QStringLiteral("xJust"), xJust) + QStringLiteral("</infInut>");
    // A signature is written only when it has a URI. It goes after infInut, as a sibling, and so
    // stays outside the element that carries the Id.
    if (!signature.URI.isEmpty() && signature.GerarXML())
        xml += signature.Gerador.ArquivoFormatoXML;
    return xml + QStringLiteral("</inutNFe>");
}

QString TinutNFe::ObterNomeArquivo() const
{
    return shared::ApenasNumeros(ID) + QStringLiteral("-ped-inu.xml");
}

// A file that cannot be opened raises EFscException, while one that opens but holds no readable
// XML gives false.
bool TinutNFe::LerXML(const QString &caminhoArquivo)
{
    QFile f(caminhoArquivo);
    if (!f.open(QIODevice::ReadOnly))
        throw EFscException(QStringLiteral("Arquivo não encontrado ou sem acesso: ") + caminhoArquivo);
    return LerXMLFromString(QString::fromUtf8(f.readAll()));
}

// Text that cannot be parsed returns false before any field changes, so the object keeps its
// earlier content.
bool TinutNFe::LerXMLFromString(const QString &texto)
{
    const XmlDocPtr doc = texto.trimmed().isEmpty() ? XmlDocPtr() : LeXmlSeguro(texto);
    xmlNode *raiz = doc ? xmlDocGetRootElement(doc.get()) : nullptr;
    if (!raiz)
        return false;
    XML = texto;
    Versao = atributo(raiz, "versao");
    if (xmlNode *inf = filhoPorNome(raiz, "infInut")) {
        ID = atributo(inf, "Id");
        tpAmb = ambiente(filho(inf, "tpAmb"));
        cUF = filho(inf, "cUF").toInt();
        ano = filho(inf, "ano").toInt();
        CNPJ = LeCNPJCPFNo(inf).trimmed();
        modelo = filho(inf, "mod").toInt();
        serie = filho(inf, "serie").toInt();
        nNFIni = filho(inf, "nNFIni").toInt();
        nNFFin = filho(inf, "nNFFin").toInt();
        xJust = filho(inf, "xJust");
    }
    if (xmlNode *sig = filhoPorNome(raiz, "Signature"))
        LeSignatureNo(sig, signature);
    // The same text is read a second time as an answer, because a saved record holds request and
    // answer under one root. ID and tpAmb are taken from the answer only when ID is still empty
    // after the request was read.
    TRetInutNFe ret;
    ret.XmlRetorno = texto;
    if (ret.LerXml()) {
        if (ID.isEmpty()) {
            ID = ret.Id;
            tpAmb = ret.tpAmb;
        }
        RetInutNFe = ret;
    }
    return true;
}

TNFeInutilizacao::TNFeInutilizacao(TFscNFe &owner) : TNFeWebService(owner)
{
    TNFeInutilizacao::Clear();
}

// Resets the answer's fields and takes environment and state from the configuration again, since
// TratarResposta overwrites both with the answer's values. The requested range, the model and the
// justification are not reset here.
void TNFeInutilizacao::Clear()
{
    TNFeWebService::Clear();
    Status = TStatusFscNFe::stNFeInutilizacao;
    Layout = TLayOut::LayNfeInutilizacao;
    ArqEnv = QStringLiteral("ped-inu");
    ArqResp = QStringLiteral("inu");
    versao.clear();
    verAplic.clear();
    cStat = 0;
    xMotivo.clear();
    dhRecbto = {};
    Protocolo.clear();
    XML_ProcInutNFe.clear();
    TpAmb = m_conf.Dados.WebServices.Ambiente;
    cUF = m_conf.UFCodigo();
}

// The length is counted after trimming, so "  erro de série  " counts as 13 characters and is
// refused. Only an accepted text is stored; a refused one leaves the previous justification in
// place.
void TNFeInutilizacao::setJustificativa(const QString &valor)
{
    const QString texto = valor.trimmed();
    if (texto.isEmpty())
        GerarErro(QStringLiteral("Informar uma Justificativa para Inutilização de numeração da Nota Fiscal "
                                 "Eletronica"));
    else if (texto.size() < 15)
        GerarErro(
            QStringLiteral("A Justificativa para Inutilização de numeração da Nota Fiscal Eletronica deve "
                           "ter no minimo 15 caracteres"));
    else
        m_justificativa = texto;
}

void TNFeInutilizacao::DefinirURL()
{
    // The model is checked before the service is looked up, because the choice below treats
    // anything other than 65 as NF-e.
    if (Modelo != 55 && Modelo != 65)
        throw EFscNFeException(QStringLiteral("Modelo Inválido: ") + QString::number(Modelo));
    LerServico(Modelo == 65 ? QStringLiteral("NFCe") : QStringLiteral("NFe"), m_conf.WebServices.UF,
               m_conf.Dados.WebServices.Ambiente);
}

// Three cases, differing in what they overwrite. Version 4.00 fills only names that are still
// empty. The second case needs all four conditions, keeps a Servico already set and always
// rewrites SoapAction. Everything else uses NfeInutilizacao2 for both names and replaces whatever
// was there.
void TNFeInutilizacao::DefinirServicoEAction()
{
    const auto &geral = m_conf.Dados.Geral;
    if (geral.VersaoDF == TfscVersaoDF::ve400) {
        if (Servico.isEmpty())
            Servico = RaizWsdl() + QStringLiteral("NFeInutilizacao4");
        if (SoapAction.isEmpty())
            SoapAction = Servico + QStringLiteral("/nfeInutilizacaoNF");
        return;
    }
    if (m_conf.UFCodigo() == 29 && Modelo == 55 && geral.VersaoDF == TfscVersaoDF::ve310 &&
        geral.FormaEmissao == TfscTipoEmissao::teNormal) {
        if (Servico.isEmpty())
            Servico = RaizWsdl() + QStringLiteral("NfeInutilizacao");
        SoapAction = Servico + QStringLiteral("/NfeInutilizacao");
        return;
    }
    Servico = RaizWsdl() + QStringLiteral("NfeInutilizacao2");
    SoapAction = Servico;
}

void TNFeInutilizacao::DefinirParamsIntegrador()
{
    ParamsIntegrador(QStringLiteral("NfeInutilizacao2Soap12"));
}

void TNFeInutilizacao::DefinirDadosMsg()
{
    TinutNFe pedido;
    pedido.tpAmb = m_conf.Dados.WebServices.Ambiente;
    pedido.cUF = m_conf.UFCodigo();
    pedido.ano = Ano;
    pedido.CNPJ = CNPJ;
    pedido.modelo = Modelo;
    pedido.serie = Serie;
    pedido.nNFIni = NumeroInicial;
    pedido.nNFFin = NumeroFinal;
    pedido.xJust = m_justificativa;
    pedido.Versao = VersaoServico;
    const QString xml = pedido.GerarXML();
    AssinarDadosMsg(xml, QStringLiteral("inutNFe"), QStringLiteral("infInut"),
                    QStringLiteral("Falha ao assinar Inutilização Nota Fiscal Eletrônica "));
    // PrefixoArquivo takes the file name from this ID, and the local request that computed it ends
    // with this method.
    ID = pedido.ID;
}

// Returns true only for status 102. Status 563 also gets its record built and saved but still
// returns false, so a false result does not mean that no file was written.
bool TNFeInutilizacao::TratarResposta()
{
    RetWS = ExtrairResultado({QStringLiteral("nfeInutilizacaoNF2Result"),
                              QStringLiteral("nfeInutilizacaoNFResult"), QStringLiteral("nfeResultMsg")});
    VerificarRetornoVazio();
    TRetInutNFe ret;
    ret.XmlRetorno = RetWS;
    ret.LerXml();
    versao = ret.versao;
    TpAmb = ret.tpAmb;
    verAplic = ret.verAplic;
    cStat = ret.cStat;
    xMotivo = ret.xMotivo;
    cUF = ret.cUF;
    dhRecbto = ret.dhRecbto;
    Protocolo = ret.nProt;
    Msg = xMotivo;
    if (cStat != 102 && cStat != 563)
        return false;
    // The record joins the request in DadosMsg with the answer in RetWS, so DadosMsg must still
    // hold the message that was sent.
    XML_ProcInutNFe = MontaRegistroInutilizacao(QStringLiteral("ProcInutNFe"), VersaoServico, kNameSpaceNFe,
                                                DadosMsg, RetWS);
    const QString pasta = m_conf.Arquivos.SepararPorCNPJ ? m_conf.GetPathInu(CNPJ) : m_conf.GetPathInu();
    const QString nome = PrefixoArquivo() + QStringLiteral("-procInutNFe.xml");
    // The path is set even when saving is turned off, so a filled NomeArquivo does not prove that
    // the file exists.
    NomeArquivo = QDir(pasta).filePath(nome);
    if (m_conf.Dados.Arquivos.Salvar)
        m_nfe.GravarDFe(nome, XML_ProcInutNFe, pasta);
    return cStat == 102;
}

// Drops the "ID" letters and keeps the digits, which include state, year, issuer, model, series
// and range, so requests for different ranges get different file names.
QString TNFeInutilizacao::PrefixoArquivo() const
{
    return shared::ApenasNumeros(ID);
}

// Environment and state are printed as TratarResposta left them, taken from the answer. A zero
// reception date gives an empty value, not a made-up moment.
QString TNFeInutilizacao::MontarMsgLog()
{
    return QStringLiteral(
               "Versão Layout: %1 \r\nAmbiente: %2 \r\nVersão Aplicativo: %3 \r\nStatus Código: %4 \r\n"
               "Status Descrição: %5 \r\nUF: %6 \r\nRecebimento: %7 \r\n")
        .arg(versao, TipoAmbienteToStr(TpAmb), verAplic, QString::number(cStat), xMotivo, CodigoUFToUF(cUF),
             dhRecbto.isZero() ? QString()
                               : dhRecbto.toDateTime().toString(QStringLiteral("dd/MM/yyyy HH:mm:ss")));
}

} // namespace tavil::fiscal
