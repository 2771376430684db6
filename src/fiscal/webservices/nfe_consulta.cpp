#include "fiscal/webservices/nfe_consulta.h"

#include <QDateTime>

#include "fiscal/dfe/access_key.h"
#include "fiscal/dfe/xml_texto.h"
#include "fiscal/enums/state_codes.h"
#include "fiscal/nfe/notas_fiscais.h"
#include "fiscal/webservices/fsc_nfe.h"
#include "fiscal/webservices/nfe_autorizacao.h"
#include "shared/routines/text/text_normalization.h"

namespace tavil::fiscal {

namespace {

QString formataDataHora(platform::TDateTime dt)
{
    return dt.isZero() ? QString() : dt.toDateTime().toString(QStringLiteral("dd/MM/yyyy HH:mm:ss"));
}

bool soDigitos(const QString &texto)
{
    if (texto.isEmpty())
        return false;
    for (const QChar c : texto) {
        if (!c.isDigit())
            return false;
    }
    return true;
}

} // namespace

QString TConsSitNFe::GerarXML() const
{
    return QStringLiteral("<consSitNFe xmlns=\"http://www.portalfiscal.inf.br/nfe\" versao=\"") + Versao +
           QStringLiteral("\"><tpAmb>") + TipoAmbienteToStr(tpAmb) +
           QStringLiteral("</tpAmb><xServ>CONSULTAR</xServ><chNFe>") + chNFe.toHtmlEscaped() +
           QStringLiteral("</chNFe></consSitNFe>");
}

QString TConsSitNFe::ObterNomeArquivo() const
{
    return shared::ApenasNumeros(chNFe) + QStringLiteral("-ped-sit.xml");
}

TNFeConsulta::TNFeConsulta(TFscNFe &owner, TNotasFiscais &notas) : TNFeWebService(owner), m_notas(notas)
{
    TNFeConsulta::Clear();
}

void TNFeConsulta::DefinirParamsIntegrador()
{
    ParamsIntegrador(QStringLiteral("NfeConsulta2Soap12"));
}

void TNFeConsulta::Clear()
{
    TNFeWebService::Clear();
    Status = TStatusFscNFe::stNFeConsulta;
    Layout = TLayOut::LayNfeConsulta;
    ArqEnv = QStringLiteral("ped-sit");
    ArqResp = QStringLiteral("sit");
    versao.clear();
    XMotivo.clear();
    verAplic.clear();
    cStat = 0;
    Protocolo.clear();
    DhRecbto = {};
    RetNFeDFe.clear();
    TpAmb = m_conf.Dados.WebServices.Ambiente;
    cUF = m_conf.UFCodigo();
    m_protNFe = std::make_unique<TProcNFe>();
    m_retCancNFe = std::make_unique<TRetCancNFe>();
    m_eventos = std::make_unique<std::vector<TRetEventoNFe>>();
}

void TNFeConsulta::setNFeChave(const QString &chave)
{
    if (chave == m_chave)
        return;
    const QString digitos = shared::ApenasNumeros(chave);
    if (!ChaveAcessoValida(digitos))
        throw EFscNFeException(QStringLiteral("Chave \"") + chave + QStringLiteral("\" inválida."));
    m_chave = digitos;
}

void TNFeConsulta::DefinirURL()
{
    const TfscModeloDF modelo = ModeloDFDaChave(m_chave);
    cUF = ExtraiCodigoUFChave(m_chave);
    TpAmb = m_notas.Count() > 0 ? m_notas.Items(0).NFe().Ide.tpAmb : m_conf.Dados.WebServices.Ambiente;
    QString uf;
    switch (m_conf.Dados.Geral.FormaEmissao) {
    case TfscTipoEmissao::teSVCAN:
        uf = QStringLiteral("SVC-AN");
        break;
    case TfscTipoEmissao::teSVCRS:
        uf = QStringLiteral("SVC-RS");
        break;
    default:
        uf = CodigoUFToUF(cUF);
        break;
    }
    double v = VersaoDFToDbl(m_conf.Dados.Geral.VersaoDF);
    URL.clear();
    Servico.clear();
    SoapAction.clear();
    m_nfe.TFscDFe::LerServicoDeParams(modelo == TfscModeloDF::moNFCe ? QStringLiteral("NFCe")
                                                                     : QStringLiteral("NFe"),
                                      uf, TpAmb, LayOutToServico(Layout), v, URL, Servico, SoapAction);
    VersaoServico = QString::number(v, 'f', 2);
}

void TNFeConsulta::DefinirServicoEAction()
{
    const auto &geral = m_conf.Dados.Geral;
    if (geral.VersaoDF < TfscVersaoDF::ve400) {
        const bool bahia = m_conf.UFCodigo() == 29 && geral.ModeloDF == TfscModeloDF::moNFe &&
                           geral.VersaoDF == TfscVersaoDF::ve310 &&
                           geral.FormaEmissao == TfscTipoEmissao::teNormal;
        Servico = RaizWsdl() + (bahia ? QStringLiteral("NfeConsulta") : QStringLiteral("NfeConsulta2"));
        SoapAction = Servico;
        return;
    }
    if (Servico.isEmpty())
        Servico = RaizWsdl() + QStringLiteral("NFeConsultaProtocolo4");
    if (SoapAction.isEmpty())
        SoapAction = Servico + QStringLiteral("/nfeConsultaNF");
}

QString TNFeConsulta::MontarUFSoap()
{
    return QStringLiteral("<cUF>") + QString::number(ExtraiCodigoUFChave(m_chave)) + QStringLiteral("</cUF>");
}

void TNFeConsulta::DefinirDadosMsg()
{
    TConsSitNFe cons;
    cons.tpAmb = TpAmb;
    cons.chNFe = m_chave;
    cons.Versao = VersaoServico;
    DadosMsg = cons.GerarXML();
}

bool TNFeConsulta::TratarResposta()
{
    RetWS = ExtrairResultado({QStringLiteral("NfeConsultaNF2Result"), QStringLiteral("NfeConsultaNFResult"),
                              QStringLiteral("nfeResultMsg")});
    VerificarRetornoVazio();
    TRetConsSitNFe ret(VersaoServico);
    ret.XmlRetorno = RemoveDeclaracao(RetWS);
    ret.LerXml();
    versao = ret.versao;
    TpAmb = ret.tpAmb;
    verAplic = ret.verAplic;
    cStat = ret.cStat;
    XMotivo = ret.xMotivo;
    cUF = ret.cUF;
    Msg = XMotivo;
    bool cancelado = false;
    if (ret.retCancNFe.cStat > 0) {
        *m_retCancNFe = ret.retCancNFe;
        cancelado = true;
        Protocolo = ret.retCancNFe.nProt;
        DhRecbto = ret.retCancNFe.dhRecbto;
        Msg = ret.xMotivo;
    }
    TProcNFe &p = *m_protNFe;
    p.tpAmb = ret.protNFe.tpAmb == TFscTipoAmbiente::taProducao ? TfscTipoAmbiente::taProducao
                                                                : TfscTipoAmbiente::taHomologacao;
    p.verAplic = ret.protNFe.verAplic;
    p.chNFe = ret.protNFe.chDFe;
    p.dhRecbto = ret.protNFe.dhRecbto;
    p.nProt = ret.protNFe.nProt;
    p.digVal = ret.protNFe.digVal;
    p.cStat = ret.protNFe.cStat;
    p.xMotivo = ret.protNFe.xMotivo;
    p.cMsg = ret.protNFe.cMsg;
    p.xMsg = ret.protNFe.xMsg;
    p.Id = ret.protNFe.Id;
    p.Versao = versao;
    if (!ret.procEventoNFe.empty()) {
        *m_eventos = ret.procEventoNFe;
        for (const TRetEventoNFe &evento : ret.procEventoNFe) {
            for (const TRetInfEvento &r : evento.retEvento) {
                if (r.tpEvento != TfscTpEvento::teCancelamento && r.tpEvento != TfscTpEvento::teCancSubst)
                    continue;
                cancelado = true;
                Protocolo = r.nProt;
                DhRecbto = r.dhRegEvento;
                Msg = r.xMotivo;
            }
        }
    }
    if (!cancelado && !p.nProt.isEmpty()) {
        Protocolo = p.nProt;
        DhRecbto = p.dhRecbto;
        Msg = p.xMotivo;
    }
    const bool resultado = TNFeComponente::CstatProcessado(cStat) || TNFeComponente::CstatCancelada(cStat);
    // The events as the answer carried them, each element made self-contained.
    QString eventos;
    for (const TRetEventoNFe &evento : ret.procEventoNFe)
        eventos += evento.XmlRetorno;
    if (!resultado)
        return false;
    if (m_notas.Count() > 0) {
        for (int i = 0; i < m_notas.Count(); ++i) {
            if (m_notas.Items(i).NumID() == m_chave) {
                AtualizarDocumento(m_notas.Items(i), ret, eventos);
                break;
            }
        }
    } else if (ExtrairEventos && m_conf.Dados.Arquivos.Salvar && !eventos.isEmpty()) {
        SalvarEventos(ret);
    }
    return resultado;
}

void TNFeConsulta::AtualizarDocumento(NotaFiscal &nota, const TRetConsSitNFe &ret, const QString &eventos)
{
    const bool canceladoResposta = TNFeComponente::CstatCancelada(cStat);
    const bool atualizarCancelado = m_conf.Geral.AtualizarXMLCancelado;
    bool atualiza = !ret.XMLprotNFe.isEmpty();
    if (canceladoResposta && !atualizarCancelado)
        atualiza = false;
    if (TNFeComponente::CstatProcessado(ret.protNFe.cStat))
        atualiza = true;
    TNFe &nfe = nota.NFe();
    if (m_conf.Geral.ValidarDigest && !ret.protNFe.digVal.isEmpty() && !nfe.Signature.DigestValue.isEmpty() &&
        ret.protNFe.digVal.toUpper() != nfe.Signature.DigestValue.toUpper()) {
        const QString msg =
            QStringLiteral("DigestValue do documento ") + nota.NumID() + QStringLiteral(" não confere.");
        bool tratado = false;
        m_nfe.FazerLog(QStringLiteral("ERRO: ") + msg, tratado);
        throw EFscNFeException(msg);
    }
    TProcNFe &p = nfe.procNFe;
    p.cStat = cStat;
    if (atualiza) {
        if (canceladoResposta && atualizarCancelado) {
            p.tpAmb = ret.tpAmb;
            p.verAplic = ret.verAplic;
            p.chNFe = ret.chNfe;
            p.dhRecbto = DhRecbto;
            p.nProt = Protocolo;
            p.digVal = ret.protNFe.digVal;
            p.cStat = ret.cStat;
            p.xMotivo = ret.xMotivo;
            p.Versao = versao;
            nota.GerarXML();
        } else {
            const TProcNFe &q = *m_protNFe;
            p.tpAmb = q.tpAmb;
            p.verAplic = q.verAplic;
            p.chNFe = q.chNFe.isEmpty() ? nota.NumID() : q.chNFe;
            p.dhRecbto = q.dhRecbto;
            p.nProt = q.nProt;
            p.digVal = q.digVal;
            p.cStat = q.cStat;
            p.xMotivo = q.xMotivo;
            p.cMsg = q.cMsg;
            p.xMsg = q.xMsg;
            p.Versao = versao;
            TProcNFe proc;
            proc.Assign(p);
            proc.Versao = versao.isEmpty() ? VersaoServico : versao;
            proc.XML_NFe = RemoveDeclaracao(nota.XMLOriginal());
            proc.XML_prot = QString(ret.XMLprotNFe).replace(QLatin1Char('\''), QLatin1Char('"'));
            if (proc.GerarXML())
                nota.setXMLOriginal(proc.Gerador.ArquivoFormatoXML);
        }
    }
    RetNFeDFe.clear();
    if (!eventos.isEmpty()) {
        RetNFeDFe = kDeclaracaoUTF8 + QStringLiteral("<NFeDFe><procNFe versao=\"") + versao +
                    QStringLiteral("\">") +
                    ConteudoDoElementoTexto(nota.XMLOriginal(), QStringLiteral("nfeProc")) +
                    QStringLiteral("</procNFe><procEventoNFe versao=\"") + versao + QStringLiteral("\">") +
                    eventos + QStringLiteral("</procEventoNFe></NFeDFe>");
    }
    if (!m_conf.Dados.Arquivos.Salvar || !atualiza)
        return;
    const TfscModeloDF modelo = nfe.Ide.modelo == 65 ? TfscModeloDF::moNFCe : TfscModeloDF::moNFe;
    const platform::TDateTime data =
        m_conf.Dados.Arquivos.EmissaoPathNFe ? nfe.Ide.dEmi : platform::TDateTime::now();
    const QString pasta = m_nfe.GetPathNFe(data, nfe.Emit.CNPJCPF, nfe.Emit.IE, modelo);
    if (!RetNFeDFe.isEmpty())
        m_nfe.GravarDFe(m_chave + QStringLiteral("-NFeDFe.xml"), RetNFeDFe, pasta);
    GravarDocumentoAtualizado(m_nfe, nota);
    if (ExtrairEventos && !eventos.isEmpty())
        SalvarEventos(ret);
}

void TNFeConsulta::SalvarEventos(const TRetConsSitNFe &ret)
{
    // Each event of the parsed answer is its own file; an Id gives the name only when it is the
    // event's digits.
    for (const TRetEventoNFe &evento : ret.procEventoNFe) {
        if (evento.XmlRetorno.isEmpty())
            continue;
        const QString id = evento.InfEvento.id;
        const QString digitos = id.startsWith(QLatin1String("ID")) ? id.mid(2) : QString();
        const QString nome =
            (soDigitos(digitos) ? digitos
                                : QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMddHHmmss"))) +
            QStringLiteral("-procEventoNFe.xml");
        const QString pasta = m_conf.GetPathEvento(evento.InfEvento.tpEvento, evento.InfEvento.CNPJ);
        m_nfe.GravarDFe(nome, evento.XmlRetorno, pasta);
    }
}

QString MontarMsgLogConsulta(const QString &versao, const QString &chave, TfscTipoAmbiente tpAmb,
                             const QString &verAplic, int cStat, const QString &xMotivo, int cUF,
                             platform::TDateTime dhRecbto, const QString &protocolo, const QString &digVal)
{
    return QStringLiteral(
               "Versão Layout: %1 \r\nIdentificador: %2 \r\nAmbiente: %3 \r\nVersão Aplicativo: %4 \r\n"
               "Status Código: %5 \r\nStatus Descrição: %6 \r\nUF: %7 \r\nChave Acesso: %8 \r\n"
               "Recebimento: %9 \r\n")
               .arg(versao, chave, TipoAmbienteToStr(tpAmb), verAplic, QString::number(cStat), xMotivo,
                    CodigoUFToUF(cUF), chave, formataDataHora(dhRecbto)) +
           QStringLiteral("Protocolo: %1 \r\nDigest Value: %2 \r\n").arg(protocolo, digVal);
}

QString TNFeConsulta::MontarMsgLog()
{
    return MontarMsgLogConsulta(versao, m_chave, TpAmb, verAplic, cStat, XMotivo, cUF, DhRecbto, Protocolo,
                                m_protNFe->digVal);
}

} // namespace tavil::fiscal
