/*
 * Voids a range of CT-e numbers: it writes and signs the request, then reads the answer and stores
 * both as one record. TinutCTe writes or reads back the request, TRetInutCTe reads the answer, and
 * TCTeInutilizacao takes them through the service call. DefinirURL must come before
 * DefinirDadosMsg, which puts VersaoServico in the request. DefinirDadosMsg in turn leaves the ID
 * and signed text from which TratarResposta makes the file name and the record.
 */
#include "fiscal/cte/webservices/cte_inutilizacao.h"

#include <QDir>
#include <QFile>

#include "fiscal/cte/fsc_cte.h"
#include "fiscal/dfe/field_validators.h"
#include "fiscal/dfe/xml_documento.h"
#include "fiscal/dfe/xml_node_reader.h"
#include "fiscal/dfe/xml_texto.h"
#include "fiscal/enums/state_codes.h"
#include "fiscal/webservices/nfe_inutilizacao.h"
#include "fiscal/webservices/retornos_nfe.h"
#include "shared/routines/text/text_normalization.h"

namespace tavil::fiscal::cte {

namespace {

using T = TfscTipoCampo;

const QString kNamespaceCTe = QStringLiteral("http://www.portalfiscal.inf.br/cte");

// Compares names without their namespace prefix and accepts a null root, so the result of one
// search can be the start of the next.
xmlNode *procura(xmlNode *raiz, const char *nome)
{
    return raiz ? primeiroElemento(raiz, [&](xmlNode *e) { return nomeLocal(e) == QLatin1String(nome); })
                : nullptr;
}

QString campo(xmlNode *grupo, const char *nome)
{
    // The search goes below direct children, as DigestValue inside Signature needs. The group
    // passed therefore decides which of several fields of the same name is found.
    return textoNo(procura(grupo, nome)).trimmed();
}

TfscTipoAmbiente ambiente(const QString &codigo)
{
    bool ok = false;
    // A missing tpAmb reads as the test environment, not as production.
    return codigo.isEmpty() ? TfscTipoAmbiente::taHomologacao : StrToTipoAmbiente(ok, codigo);
}

QString preenche(int valor, int tamanho)
{
    // Pads but does not cut: 7 in width 3 gives "007", while 1234 in width 3 stays "1234".
    return QString::number(valor).rightJustified(tamanho, QLatin1Char('0'));
}

// The reason as the request carries it: no accents, blanks reduced, line breaks as ";", trimmed (the
// writer escapes the XML characters).
QString filtraJustificativa(QString texto)
{
    texto = shared::TiraAcentos(texto);
    // The pair goes first, otherwise "a\r\nb" would become "a;;b" instead of "a;b". All three
    // replacements must precede simplified(), which would turn the line breaks into spaces.
    texto.replace(QStringLiteral("\r\n"), QStringLiteral(";"));
    texto.replace(QLatin1Char('\n'), QLatin1Char(';'));
    texto.replace(QLatin1Char('\r'), QLatin1Char(';'));
    return texto.simplified();
}

} // namespace

bool TRetInutCTe::LerXml()
{
    try {
        // Accepts a bare retInutCTe, a record holding request and answer, or a lone infInut. Blank
        // text gives no document and ends as false.
        const XmlDocPtr doc =
            XmlRetorno.trimmed().isEmpty() ? XmlDocPtr() : LeXmlSeguro(RemoveDeclaracao(XmlRetorno));
        xmlNode *raiz = doc ? xmlDocGetRootElement(doc.get()) : nullptr;
        if (!raiz)
            return false;
        // The Id comes from the request part; an answer standing alone leaves the member as it
        // was.
        if (xmlNode *pedido = procura(raiz, "inutCTe"))
            Id = atributo(filhoPorNome(pedido, "infInut"), "Id");
        xmlNode *ret = procura(raiz, "retInutCTe");
        xmlNode *grupo = ret ? ret : procura(raiz, "infInut");
        if (!grupo)
            return false;
        versao = ret ? atributo(ret, "versao") : QString();
        // The answer's own infInut when there is one.
        xmlNode *inf = ret ? filhoPorNome(ret, "infInut") : grupo;
        // A retInutCTe without an infInut child is searched as a whole.
        if (!inf)
            inf = grupo;
        tpAmb = ambiente(campo(inf, "tpAmb"));
        verAplic = campo(inf, "verAplic");
        cStat = campo(inf, "cStat").toInt();
        xMotivo = campo(inf, "xMotivo");
        cUF = campo(inf, "cUF").toInt();
        // The range, the date and the protocol are read for status 102. With another status these
        // members keep their earlier values, which in a new object are zero or empty.
        if (cStat == 102) {
            ano = campo(inf, "ano").toInt();
            CNPJ = campo(inf, "CNPJ");
            Modelo = campo(inf, "mod").toInt();
            Serie = campo(inf, "serie").toInt();
            nCTIni = campo(inf, "nCTIni").toInt();
            nCTFin = campo(inf, "nCTFin").toInt();
            dhRecbto = LeDataHoraRetorno(campo(inf, "dhRecbto"));
            nProt = campo(inf, "nProt");
        }
        // Searched from the root because the reason belongs to the request, outside the answer's
        // group.
        if (procura(raiz, "infInut"))
            xJust = campo(raiz, "xJust");
        return true;
    } catch (const std::exception &) {
        // Fields read before the exception keep their new values, so after false the object may be
        // partly filled.
        return false;
    }
}

bool TinutCTe::GerarXML()
{
    const QString documento = shared::ApenasNumeros(CNPJ);
    // With a 14-digit CNPJ the length is 2+2+14+2+3+9+9 = 41. State 35, model 57, series 1 and
    // numbers 10 to 12 give "ID35", the CNPJ, "57", "001", "000000010" and "000000012". The year
    // is not part of it.
    ID = QStringLiteral("ID") + preenche(cUF, 2) + documento + preenche(modelo, 2) + preenche(serie, 3) +
         preenche(nCTIni, 9) + preenche(nCTFin, 9);
    // Both are emptied so the object can write again; the result at the end depends on the alerts
    // of this run alone.
    Gerador.ArquivoFormatoXML.clear();
    Gerador.ListaDeAlertas.clear();
    Gerador.wGrupo(QStringLiteral("inutCTe xmlns=\"") + kNamespaceCTe + QStringLiteral("\" versao=\"") +
                   Versao + QLatin1Char('"'));
    Gerador.wGrupo(QStringLiteral("infInut Id=\"") + ID + QLatin1Char('"'));
    // The fixed parts take 27 characters, so the alert appears when the document number has fewer
    // than 12 digits.
    if (ID.size() < 39)
        Gerador.wAlerta(QStringLiteral("DP04"), QStringLiteral("ID"), {},
                        QStringLiteral("ID de inutilização inválido"));
    Gerador.wCampo(T::tcStr, QStringLiteral("DP05"), QStringLiteral("tpAmb"), 1, 1, 1,
                   TipoAmbienteToStr(tpAmb), QStringLiteral("Identificação do Ambiente"));
    Gerador.wCampo(T::tcStr, QStringLiteral("DP06"), QStringLiteral("xServ"), 10, 10, 1,
                   QStringLiteral("INUTILIZAR"));
    Gerador.wCampo(T::tcInt, QStringLiteral("DP07"), QStringLiteral("cUF"), 2, 2, 1, cUF,
                   QStringLiteral("Código IBGE da UF"));
    if (!CodigoUFValido(cUF))
        Gerador.wAlerta(QStringLiteral("DP07"), QStringLiteral("cUF"), QStringLiteral("Código IBGE da UF"),
                        QStringLiteral("Conteúdo inválido"));
    // The request carries two digits: 2023 becomes 23. The member itself changes, and a second
    // call leaves 23 as it is.
    if (ano > 2000)
        ano -= 2000;
    Gerador.wCampo(T::tcInt, QStringLiteral("DP08"), QStringLiteral("ano"), 2, 2, 1, ano,
                   QStringLiteral("Ano"));
    Gerador.wCampo(T::tcStr, QStringLiteral("DP09"), QStringLiteral("CNPJ"), 14, 14, 1, documento,
                   QStringLiteral("CNPJ(MF)"));
    if (!CNPJValido(documento))
        Gerador.wAlerta(QStringLiteral("DP09"), QStringLiteral("CNPJ"), QStringLiteral("CNPJ(MF)"),
                        QStringLiteral("Conteúdo inválido"));
    Gerador.wCampo(T::tcInt, QStringLiteral("DP10"), QStringLiteral("mod"), 2, 2, 1, modelo,
                   QStringLiteral("Modelo do Documento Fiscal"));
    Gerador.wCampo(T::tcInt, QStringLiteral("DP11"), QStringLiteral("serie"), 1, 3, 1, serie,
                   QStringLiteral("Série do Documento Fiscal"));
    Gerador.wCampo(T::tcInt, QStringLiteral("DP12"), QStringLiteral("nCTIni"), 1, 9, 1, nCTIni,
                   QStringLiteral("Numero inicial"));
    Gerador.wCampo(T::tcInt, QStringLiteral("DP13"), QStringLiteral("nCTFin"), 1, 9, 1, nCTFin,
                   QStringLiteral("Numero final"));
    // Equal limits are accepted and void a single number.
    if (nCTFin < nCTIni)
        Gerador.wAlerta(QStringLiteral("DP13"), QStringLiteral("nCTFin"), QStringLiteral("Numero final"),
                        QStringLiteral("O numero final não pode ser menor que o inicial"));
    // The limits of 15 and 255 apply to the filtered text, whose length may differ from what was
    // typed.
    Gerador.wCampo(T::tcStr, QStringLiteral("CP14"), QStringLiteral("xJust"), 15, 255, 1,
                   filtraJustificativa(xJust), QStringLiteral("Justificativa"));
    Gerador.wGrupo(QStringLiteral("/infInut"));
    Gerador.wGrupo(QStringLiteral("/inutCTe"));
    // The XML is written to the end even when there are alerts; false tells the caller to look at
    // ListaDeAlertas.
    return Gerador.ListaDeAlertas.isEmpty();
}

bool TinutCTe::LerXML(const QString &caminhoArquivo)
{
    QFile arquivo(caminhoArquivo);
    // A file that cannot be opened leaves the object's fields unchanged.
    if (!arquivo.open(QIODevice::ReadOnly))
        return false;
    return LerXMLFromString(DecodificaXml(arquivo.readAll()));
}

bool TinutCTe::LerXMLFromString(const QString &xml)
{
    try {
        const XmlDocPtr doc = xml.trimmed().isEmpty() ? XmlDocPtr() : LeXmlSeguro(RemoveDeclaracao(xml));
        xmlNode *raiz = doc ? xmlDocGetRootElement(doc.get()) : nullptr;
        xmlNode *pedido = procura(raiz, "inutCTe");
        if (xmlNode *inf = pedido ? filhoPorNome(pedido, "infInut") : nullptr) {
            ID = atributo(inf, "Id");
            Versao = atributo(pedido, "versao");
            tpAmb = ambiente(campo(inf, "tpAmb"));
            cUF = campo(inf, "cUF").toInt();
            ano = campo(inf, "ano").toInt();
            CNPJ = campo(inf, "CNPJ");
            modelo = campo(inf, "mod").toInt();
            serie = campo(inf, "serie").toInt();
            nCTIni = campo(inf, "nCTIni").toInt();
            nCTFin = campo(inf, "nCTFin").toInt();
            xJust = campo(inf, "xJust");
        }
        // Looked for from the root and independent of the request group; without a Signature the
        // previous values stay.
        if (xmlNode *sig = procura(raiz, "Signature")) {
            signature.URI = atributo(procura(sig, "Reference"), "URI");
            signature.DigestValue = campo(sig, "DigestValue");
            signature.SignatureValue = campo(sig, "SignatureValue");
            signature.X509Certificate = campo(sig, "X509Certificate");
        }
        // The answer's part when there is one, else the whole text.
        TRetInutCTe ret;
        // A request without an answer is passed on whole. LerXml then falls back to its infInut
        // and returns true, so true does not prove that an answer was present.
        xmlNode *resposta = procura(raiz, "retInutCTe");
        ret.XmlRetorno = resposta ? xmlExterno(resposta) : xml;
        const bool lido = ret.LerXml();
        // Serves a text that holds the answer alone: with no Id from the request, Id and
        // environment come from the answer.
        if (ID.isEmpty()) {
            ID = ret.Id;
            tpAmb = ret.tpAmb;
        }
        RetInutCTe = ret;
        return lido;
    } catch (const std::exception &) {
        return false;
    }
}

TCTeInutilizacao::TCTeInutilizacao(TFscCTe &owner) : TCTeWebService(owner)
{
    TCTeInutilizacao::Clear();
}

void TCTeInutilizacao::Clear()
{
    // Resets the state and the result of the call. Model, series, year, range, CNPJ and reason are
    // kept, as are ID, Protocolo and NomeArquivo.
    TCTeWebService::Clear();
    m_status = TStatusFscCTe::stCTeInutilizacao;
    m_layout = TLayOutCTe::LayCTeInutilizacao;
    ArqEnv = QStringLiteral("ped-inu");
    ArqResp = QStringLiteral("inu");
    verAplic.clear();
    cStat = 0;
    xMotivo.clear();
    versao.clear();
    dhRecbto = {};
    XML_procInutCTe.clear();
    TpAmb = m_conf.Dados.WebServices.Ambiente;
    cUF = m_conf.UFCodigo();
}

void TCTeInutilizacao::setJustificativa(const QString &valor)
{
    // The length is measured after trimming, so 14 letters padded with blanks are refused. The
    // member is assigned after both tests, and a refused text does not replace the earlier reason.
    const QString texto = valor.trimmed();
    if (texto.isEmpty())
        GerarErro(QStringLiteral("Informar uma Justificativa para Inutilização de numeração do Conhecimento "
                                 "Eletronico"));
    if (texto.size() < 15)
        GerarErro(QStringLiteral("A Justificativa para Inutilização de numeração do Conhecimento Eletronico "
                                 "deve ter no minimo 15 caracteres"));
    m_justificativa = texto;
}

void TCTeInutilizacao::DefinirURL()
{
    DefinirCabecalho();
    VersaoServico.clear();
    URL.clear();
    bool ok = false;
    // A number that is no transport model is refused before an address is looked up.
    const TModeloCTe modelo = StrToModeloCTe(ok, QString::number(Modelo));
    if (!ok)
        throw EFscCTeException(QStringLiteral("Modelo Inválido: ") + QString::number(Modelo));
    double versao = NumeroDaVersaoCTe(m_confCTe.GeralCTe.VersaoDF);
    QString servico, acao;
    // The place is the configured state; the emission form is not consulted here.
    m_cte.TFscDFe::LerServicoDeParams(ModeloCTeToPrefixo(modelo), m_conf.WebServices.UF,
                                      m_conf.Dados.WebServices.Ambiente, NomeDoServicoCTe(m_layout), versao,
                                      URL, servico, acao);
    VersaoServico = QString::number(versao, 'f', 2);
}

void TCTeInutilizacao::DefinirServicoEAction()
{
    Servico = RaizWsdl() + QStringLiteral("CteInutilizacao");
    SoapAction = Servico + QStringLiteral("/cteInutilizacaoCT");
}

void TCTeInutilizacao::DefinirDadosMsg()
{
    // Refused before a request is built or signed.
    if (Layout4())
        throw EFscCTeException(
            QStringLiteral("A partir da versão 4.00 o serviço de Inutilizadação foi descontinuado."));
    TinutCTe pedido;
    // Taken from the configuration because TratarResposta overwrites TpAmb and cUF with the values
    // of the answer.
    pedido.tpAmb = m_conf.Dados.WebServices.Ambiente;
    pedido.cUF = m_conf.UFCodigo();
    pedido.ano = Ano;
    pedido.CNPJ = CNPJ;
    pedido.modelo = Modelo;
    pedido.serie = Serie;
    pedido.nCTIni = NumeroInicial;
    pedido.nCTFin = NumeroFinal;
    pedido.xJust = m_justificativa;
    pedido.Versao = VersaoServico;
    pedido.GerarXML();
    try {
        DadosMsg = m_cte.SSL->Assinar(pedido.Gerador.ArquivoFormatoXML, QStringLiteral("inutCTe"),
                                      QStringLiteral("infInut"));
    } catch (const EFscException &e) {
        throw EFscCTeException(QStringLiteral("Falha ao assinar Inutilização de numeração.") + e.mensagem());
    }
    // Set once signing has succeeded; PrefixoArquivo builds the file names from it.
    ID = pedido.ID;
}

QString TCTeInutilizacao::PrefixoArquivo() const
{
    return shared::ApenasNumeros(ID).trimmed();
}

bool TCTeInutilizacao::TratarResposta()
{
    ConteudoDaResposta(QStringLiteral("cteInutilizacaoCTResult"));
    TRetInutCTe ret;
    // If the text cannot be read, ret keeps status 0 and the method returns false at the test
    // below.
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
    // 682 passes this test, so its record is built and filed like that of 102, but the last line
    // still returns false for it.
    if (cStat != 102 && cStat != 682)
        return false;
    // Joins the request as signed with the answer as received.
    XML_procInutCTe = MontaRegistroInutilizacao(QStringLiteral("ProcInutCTe"), VersaoServico, kNamespaceCTe,
                                                DadosMsg, RetWS);
    // The CNPJ takes part in the path when folders are separated by CNPJ; otherwise an empty text
    // is passed.
    const QString pasta = m_confCTe.GetPathInuCTe(platform::TDateTime::now(),
                                                  m_conf.Arquivos.SepararPorCNPJ ? CNPJ : QString());
    const QString nome = PrefixoArquivo() + QStringLiteral("-procInutCTe.xml");
    // Filled whether or not saving is on.
    NomeArquivo = QDir(pasta).filePath(nome);
    if (m_conf.Dados.Arquivos.Salvar)
        m_cte.GravarDFe(nome, XML_procInutCTe, pasta);
    return cStat == 102;
}

QString TCTeInutilizacao::MontarMsgLog()
{
    // All texts go into one arg() call, which replaces the markers in a single pass, so a "%1"
    // inside the authority's message is not expanded.
    return QStringLiteral(
               "Versão Layout: %1 \r\nAmbiente: %2 \r\nVersão Aplicativo: %3 \r\nStatus Código: %4 \r\n"
               "Status Descrição: %5 \r\nUF: %6 \r\nRecebimento: %7 \r\n")
        .arg(versao, TipoAmbienteToStr(TpAmb), verAplic, QString::number(cStat), xMotivo, CodigoUFToUF(cUF),
             dhRecbto.isZero() ? QString()
                               : dhRecbto.toDateTime().toString(QStringLiteral("dd/MM/yyyy HH:mm:ss")));
}

} // namespace tavil::fiscal::cte
