#include "fiscal/cte/webservices/cte_consulta.h"

#include <stdexcept>

#include <QDateTime>

#include "fiscal/cte/conhecimentos.h"
#include "fiscal/cte/fsc_cte.h"
#include "fiscal/dfe/access_key.h"
#include "fiscal/dfe/xml_documento.h"
#include "fiscal/dfe/xml_texto.h"
#include "fiscal/enums/state_codes.h"
#include "fiscal/webservices/nfe_consulta.h"
#include "fiscal/webservices/retornos_nfe.h"
#include "shared/routines/text/text_normalization.h"

namespace tavil::fiscal::cte {

namespace {

using T = TfscTipoCampo;

const QString kNamespaceCTe = QStringLiteral("http://www.portalfiscal.inf.br/cte");

// The first descendant element of that local name (the node itself excluded).
xmlNode *descendente(xmlNode *raiz, const char *nome)
{
    const QString n = QString::fromLatin1(nome);
    for (xmlNode *e = proximoElemento(raiz, raiz); e; e = proximoElemento(e, raiz)) {
        if (nomeLocal(e) == n)
            return e;
    }
    return nullptr;
}

struct Campos
{
    xmlNode *no;
    QString str(const char *nome) const { return no ? textoNo(filhoPorNome(no, nome)).trimmed() : QString(); }
    int inteiro(const char *nome) const { return str(nome).toInt(); }
    platform::TDateTime data(const char *nome) const { return LeDataHoraRetorno(str(nome)); }
    TfscTipoAmbiente ambiente(const char *nome) const
    {
        bool ok = false;
        const QString v = str(nome);
        return v.isEmpty() ? TfscTipoAmbiente::taHomologacao : StrToTipoAmbiente(ok, v);
    }
};

bool codigoComProtocolo(int cStat)
{
    switch (cStat) {
    case 100:
    case 101:
    case 104:
    case 110:
    case 129:
    case 301:
        return true;
    default:
        return false;
    }
}

} // namespace

bool TConsSitCTe::GerarXML()
{
    Gerador.ArquivoFormatoXML.clear();
    Gerador.ListaDeAlertas.clear();
    Gerador.wGrupo(QStringLiteral("consSitCTe xmlns=\"") + kNamespaceCTe + QStringLiteral("\" versao=\"") +
                   Versao + QLatin1Char('"'));
    Gerador.wCampo(T::tcStr, QStringLiteral("EP03"), QStringLiteral("tpAmb"), 1, 1, 1,
                   TipoAmbienteToStr(tpAmb), QStringLiteral("Identificação do Ambiente"));
    Gerador.wCampo(T::tcStr, QStringLiteral("EP04"), QStringLiteral("xServ"), 9, 9, 1,
                   QStringLiteral("CONSULTAR"), QStringLiteral("Serviço Solicitado"));
    const QString chave = shared::ApenasNumeros(chCTe);
    Gerador.wCampo(T::tcEsp, QStringLiteral("EP05"), QStringLiteral("chCTe"), 44, 44, 1, chave,
                   QStringLiteral("Chave do DFe"));
    if (!ChaveAcessoValida(chave))
        Gerador.wAlerta(QStringLiteral("EP05"), QStringLiteral("chCTe"), QStringLiteral("Chave do DFe"),
                        QStringLiteral("Chave do CTe inválida"));
    Gerador.wGrupo(QStringLiteral("/consSitCTe"));
    return Gerador.ListaDeAlertas.isEmpty();
}

TRetEventoCTeCollectionItem &TRetEventoCTeCollection::Items(int i)
{
    if (i < 0 || i >= Count())
        throw std::out_of_range("índice fora da lista de eventos");
    return *m_itens[size_t(i)];
}

const TRetEventoCTeCollectionItem &TRetEventoCTeCollection::Items(int i) const
{
    return const_cast<TRetEventoCTeCollection *>(this)->Items(i);
}

bool TRetConsSitCTe::LerXml()
{
    cStat = 0;
    protCTe.cStat = 0;
    retCancCTe.cStat = 0;
    XMLprotCTe.clear();
    procEventoCTe.Clear();
    try {
        const XmlDocPtr doc =
            XmlRetorno.trimmed().isEmpty() ? XmlDocPtr() : LeXmlSeguro(RemoveDeclaracao(XmlRetorno));
        xmlNode *raiz = doc ? xmlDocGetRootElement(doc.get()) : nullptr;
        if (raiz && nomeLocal(raiz) != Raiz)
            raiz = descendente(raiz, Raiz.toLatin1().constData());
        if (!raiz)
            return false;
        const Campos r{raiz};
        versao = atributo(raiz, "versao");
        tpAmb = r.ambiente("tpAmb");
        verAplic = r.str("verAplic");
        cStat = r.inteiro("cStat");
        xMotivo = r.str("xMotivo");
        cUF = r.inteiro("cUF");
        if (xmlNode *prot = codigoComProtocolo(cStat) ? filhoPorNome(raiz, "protCTe") : nullptr) {
            // Layout 4.00 carries the document's protCTe inside the answer's own protCTe.
            if (xmlNode *interno = filhoPorNome(prot, "protCTe"))
                prot = interno;
            XMLprotCTe = xmlExterno(prot);
            if (xmlNode *inf = filhoPorNome(prot, "infProt")) {
                const Campos p{inf};
                protCTe.Id = atributo(inf, "Id");
                protCTe.tpAmb = p.ambiente("tpAmb");
                protCTe.verAplic = p.str("verAplic");
                protCTe.chCTe = p.str("chCTe");
                protCTe.dhRecbto = p.data("dhRecbto");
                protCTe.nProt = p.str("nProt");
                protCTe.digVal = p.str("digVal");
                protCTe.cStat = p.inteiro("cStat");
                protCTe.xMotivo = p.str("xMotivo");
                protCTe.cMsg = p.inteiro("cMsg");
                protCTe.xMsg = p.str("xMsg");
                chCTe = protCTe.chCTe;
            }
        }
        if (xmlNode *canc = cStat == 101 ? descendente(raiz, "infCanc") : nullptr) {
            const Campos c{canc};
            retCancCTe.versao = versao;
            retCancCTe.Id = atributo(canc, "Id");
            retCancCTe.tpAmb = c.ambiente("tpAmb");
            retCancCTe.verAplic = c.str("verAplic");
            retCancCTe.cStat = c.inteiro("cStat");
            retCancCTe.xMotivo = c.str("xMotivo");
            retCancCTe.cUF = c.inteiro("cUF");
            retCancCTe.chCTe = c.str("chCTe");
            retCancCTe.dhRecbto = c.data("dhRecbto");
            retCancCTe.nProt = c.str("nProt");
            chCTe = retCancCTe.chCTe;
        }
        for (xmlNode *n = raiz->children; n; n = n->next) {
            if (n->type != XML_ELEMENT_NODE || nomeLocal(n) != QLatin1String("procEventoCTe"))
                continue;
            // Layout 4.00 wraps the event's own procEventoCTe in one of the answer's.
            xmlNode *proprio = filhoPorNome(n, "procEventoCTe");
            TRetEventoCTe &ev = procEventoCTe.New().RetEventoCTe;
            ev.XML = xmlExterno(proprio ? proprio : n);
            ev.LerXml();
        }
        return true;
    } catch (const std::exception &) {
        return false;
    }
}

TCTeConsulta::TCTeConsulta(TFscCTe &owner, TConhecimentos &conhecimentos)
    : TCTeWebService(owner), m_conhecimentos(conhecimentos)
{
    TCTeConsulta::Clear();
}

void TCTeConsulta::Clear()
{
    TCTeWebService::Clear();
    m_status = TStatusFscCTe::stCTeConsulta;
    m_layout = TLayOutCTe::LayCTeConsulta;
    ArqEnv = QStringLiteral("ped-sit");
    ArqResp = QStringLiteral("sit");
    verAplic.clear();
    cStat = 0;
    XMotivo.clear();
    Protocolo.clear();
    DhRecbto = {};
    versao.clear();
    RetCTeDFe.clear();
    m_textoEventos.clear();
    TpAmb = m_conf.Dados.WebServices.Ambiente;
    cUF = m_conf.UFCodigo();
    m_protCTe = std::make_unique<TProcCTe>();
    m_retCancCTe = std::make_unique<TRetCancCTe>();
    m_eventos = std::make_unique<TRetEventoCTeCollection>();
}

void TCTeConsulta::setCTeChave(const QString &chave)
{
    if (chave == m_chave)
        return;
    const QString digitos = shared::ApenasNumeros(chave);
    if (!ChaveAcessoValida(digitos))
        throw EFscCTeException(QStringLiteral("Chave \"") + chave + QStringLiteral("\" inválida."));
    m_chave = digitos;
}

void TCTeConsulta::DefinirURL()
{
    DefinirCabecalho();
    VersaoServico.clear();
    URL.clear();
    bool ok = false;
    const TModeloCTe modelo = StrToModeloCTe(ok, m_chave.mid(20, 2));
    const QString palavra = ok ? ModeloCTeToPrefixo(modelo) : QStringLiteral("CTe");
    cUF = m_chave.left(2).toInt();
    double versao = NumeroDaVersaoCTe(m_confCTe.GeralCTe.VersaoDF);
    TpAmb = m_conhecimentos.Count() > 0 ? m_conhecimentos.Items(0).CTe().ide.tpAmb
                                        : m_conf.Dados.WebServices.Ambiente;
    const TfscTipoEmissao forma = m_conf.Dados.Geral.FormaEmissao;
    const QString uf = forma == TfscTipoEmissao::teSVCRS   ? QStringLiteral("SVC-RS")
                       : forma == TfscTipoEmissao::teSVCSP ? QStringLiteral("SVC-SP")
                                                           : CodigoUFToUF(cUF);
    QString servico, acao;
    m_cte.TFscDFe::LerServicoDeParams(palavra, uf, TpAmb, NomeDoServicoCTe(m_layout), versao, URL, servico,
                                      acao);
    VersaoServico = QString::number(versao, 'f', 2);
}

void TCTeConsulta::DefinirServicoEAction()
{
    Servico = RaizWsdl() + (Layout4() ? QStringLiteral("CTeConsultaV4") : QStringLiteral("CteConsulta"));
    SoapAction = Servico + QStringLiteral("/cteConsultaCT");
}

QString TCTeConsulta::MontarUFSoap()
{
    return QStringLiteral("<cUF>") + QString::number(m_chave.left(2).toInt()) + QStringLiteral("</cUF>");
}

void TCTeConsulta::DefinirDadosMsg()
{
    TConsSitCTe cons;
    cons.tpAmb = TpAmb;
    cons.chCTe = m_chave;
    cons.Versao = VersaoServico;
    cons.GerarXML();
    DadosMsg = cons.Gerador.ArquivoFormatoXML;
}

bool TCTeConsulta::TratarResposta()
{
    ConteudoDaResposta(QStringLiteral("cteConsultaCTResult"));
    TRetConsSitCTe ret;
    ret.XmlRetorno = RetWS;
    if (!ret.LerXml())
        throw EFscCTeException(QStringLiteral("Resposta do serviço de consulta ilegível:\r\n") + RetWS);
    versao = ret.versao;
    TpAmb = ret.tpAmb;
    verAplic = ret.verAplic;
    cStat = ret.cStat;
    XMotivo = ret.xMotivo;
    cUF = ret.cUF;
    Msg = XMotivo;
    bool cancelado = false;
    if (ret.retCancCTe.cStat > 0) {
        *m_retCancCTe = ret.retCancCTe;
        Protocolo = ret.retCancCTe.nProt;
        DhRecbto = ret.retCancCTe.dhRecbto;
        Msg = ret.xMotivo;
        cancelado = true;
    }
    TProcCTe &p = *m_protCTe;
    p.PathCTe = ret.protCTe.PathCTe;
    p.PathRetConsReciCTe = ret.protCTe.PathRetConsReciCTe;
    p.PathRetConsSitCTe = ret.protCTe.PathRetConsSitCTe;
    p.tpAmb = ret.protCTe.tpAmb;
    p.verAplic = ret.protCTe.verAplic;
    p.chCTe = ret.protCTe.chCTe;
    p.dhRecbto = ret.protCTe.dhRecbto;
    p.nProt = ret.protCTe.nProt;
    p.digVal = ret.protCTe.digVal;
    p.cStat = ret.protCTe.cStat;
    p.xMotivo = ret.protCTe.xMotivo;
    p.Id = ret.protCTe.Id;
    m_textoEventos.clear();
    if (ret.procEventoCTe.Count() > 0) {
        m_eventos->Clear();
        for (int i = 0; i < ret.procEventoCTe.Count(); ++i) {
            const TRetEventoCTe &origem = ret.procEventoCTe.Items(i).RetEventoCTe;
            m_eventos->New().RetEventoCTe = origem;
            m_textoEventos += origem.XML;
            for (const TInfEventoCollectionItem &r : origem.retEvento) {
                if (r.RetInfEvento.tpEvento != TfscTpEvento::teCancelamento)
                    continue;
                cancelado = true;
                Protocolo = r.RetInfEvento.nProt;
                DhRecbto = r.RetInfEvento.dhRegEvento;
                Msg = r.RetInfEvento.xMotivo;
            }
        }
    }
    if (!cancelado && !p.nProt.isEmpty()) {
        Protocolo = p.nProt;
        DhRecbto = p.dhRecbto;
        Msg = p.xMotivo;
    }
    const bool resultado = TFscCTe::cStatProcessado(cStat) || TFscCTe::cStatCancelado(cStat);
    if (!resultado)
        return false;
    if (m_conhecimentos.Count() > 0) {
        for (int i = 0; i < m_conhecimentos.Count(); ++i) {
            if (m_conhecimentos.Items(i).NumID() == m_chave) {
                AtualizarDocumento(m_conhecimentos.Items(i), ret);
                break;
            }
        }
    } else if (ExtrairEventos && m_conf.Dados.Arquivos.Salvar && m_eventos->Count() > 0) {
        GravarEventosConsulta();
    }
    return resultado;
}

void TCTeConsulta::AtualizarDocumento(Conhecimento &doc, const TRetConsSitCTe &ret)
{
    const TProcCTe &q = *m_protCTe;
    const bool atualiza = (!ret.XMLprotCTe.isEmpty() && !TFscCTe::cStatCancelado(q.cStat)) ||
                          (ret.cUF == 51 && ret.cStat == 101);
    TCTe &cte = doc.CTe();
    if (m_conf.Geral.ValidarDigest && !q.digVal.isEmpty() && !cte.signature.DigestValue.isEmpty() &&
        q.digVal.toUpper() != cte.signature.DigestValue.toUpper())
        throw EFscCTeException(QStringLiteral("DigestValue do documento ") + doc.NumID() +
                               QStringLiteral(" não confere."));
    TProcCTe &p = cte.procCTe;
    p.cStat = q.cStat;
    if (atualiza) {
        p.Id = q.Id;
        p.tpAmb = ret.tpAmb;
        p.verAplic = ret.verAplic;
        p.chCTe = ret.chCTe.isEmpty() ? m_chave : ret.chCTe;
        p.dhRecbto = DhRecbto;
        p.nProt = Protocolo;
        p.digVal = q.digVal;
        p.cStat = q.cStat;
        p.xMotivo = q.xMotivo;
        if (!ret.XMLprotCTe.isEmpty()) {
            TProcCTe proc;
            proc.XML_CTe = RemoveDeclaracao(doc.XMLOriginal());
            proc.XML_prot = ret.XMLprotCTe;
            proc.Versao = VersaoServico;
            if (proc.GerarXML())
                doc.setXMLOriginal(proc.Gerador.ArquivoFormatoXML);
        }
        RetCTeDFe.clear();
        if (!m_textoEventos.isEmpty()) {
            QString wrapper = QStringLiteral("cteProc");
            if (doc.XMLOriginal().contains(QStringLiteral("<cteOSProc")))
                wrapper = QStringLiteral("cteOSProc");
            else if (doc.XMLOriginal().contains(QStringLiteral("<GTVeProc")))
                wrapper = QStringLiteral("GTVeProc");
            RetCTeDFe = QStringLiteral("<CTeDFe><procCTe versao=\"") + versao + QStringLiteral("\">") +
                        ConteudoDoElementoTexto(doc.XMLOriginal(), wrapper) +
                        QStringLiteral("</procCTe><procEventoCTe versao=\"") + versao +
                        QStringLiteral("\">") + m_textoEventos + QStringLiteral("</procEventoCTe></CTeDFe>");
        }
        const TArquivosConfCTe &arq = m_confCTe.ArquivosCTe;
        if (m_conf.Dados.Arquivos.Salvar && (!arq.SalvarApenasCTeProcessados || doc.Processado())) {
            const platform::TDateTime data = arq.EmissaoPathCTe ? cte.ide.dhEmi : platform::TDateTime::now();
            const QString pasta = m_confCTe.GetPathCTe(data, cte.emit.CNPJ, cte.emit.IE, cte.ide.modelo);
            if (!RetCTeDFe.isEmpty())
                m_cte.GravarDFe(m_chave + QStringLiteral("-CTeDFe.xml"), RetCTeDFe, pasta);
            doc.GravarXMLAtualizado();
        }
    }
    if (ExtrairEventos)
        GravarEventosConsulta();
}

void TCTeConsulta::GravarEventosConsulta()
{
    for (int i = 0; i < m_eventos->Count(); ++i) {
        TRetEventoCTe &ev = m_eventos->Items(i).RetEventoCTe;
        if (ev.XML.isEmpty())
            continue;
        // The event's own procEventoCTe, already a standalone element with its namespace declared.
        const QString id = shared::ApenasNumeros(ev.Evento.InfEvento.Id);
        const QString nome =
            (id.isEmpty() ? QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMddHHmmss")) : id) +
            QStringLiteral("-procEventoCTe.xml");
        const QString pasta =
            m_confCTe.GetPathEventoCTe(ev.Evento.InfEvento.tpEvento, ev.Evento.InfEvento.CNPJ);
        if (m_conf.Dados.Arquivos.Salvar)
            m_cte.GravarDFe(nome, ev.XML, pasta);
    }
}

QString TCTeConsulta::MontarMsgLog()
{
    return MontarMsgLogConsulta(versao, m_chave, TpAmb, verAplic, cStat, XMotivo, cUF, DhRecbto, Protocolo,
                                m_protCTe->digVal);
}

} // namespace tavil::fiscal::cte
