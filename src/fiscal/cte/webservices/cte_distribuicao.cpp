#include "fiscal/cte/webservices/cte_distribuicao.h"

#include <QDir>

#include "fiscal/cte/fsc_cte.h"
#include "fiscal/dfe/xml_texto.h"
#include "shared/routines/text/text_normalization.h"

namespace tavil::fiscal::cte {

namespace {

const QString kNamespaceCTe = QStringLiteral("http://www.portalfiscal.inf.br/cte");

bool chaveValida(const QString &chave)
{
    return chave.size() == 44 && shared::ApenasNumeros(chave) == chave;
}

bool autorizado(TSchemaDFe schema)
{
    return schema == TSchemaDFe::schprocCTe || schema == TSchemaDFe::schprocCTeOS ||
           schema == TSchemaDFe::schprocGTVe;
}

} // namespace

TDistribuicaoDFe::TDistribuicaoDFe(TFscCTe &owner) : TCTeWebService(owner)
{
    RegistraLeitorEventosCTe();
    TDistribuicaoDFe::Clear();
}

void TDistribuicaoDFe::Clear()
{
    TCTeWebService::Clear();
    m_status = TStatusFscCTe::stCTeDistDFeInt;
    m_layout = TLayOutCTe::LayCTeDistDFeInt;
    ArqEnv = QStringLiteral("con-dist-dfe");
    ArqResp = QStringLiteral("dist-dfe");
    BodyElement = QStringLiteral("cteDistDFeInteresse");
    HeaderElement.clear();
    m_retorno = std::make_unique<TRetDistDFeInt>();
    ListaArqs.clear();
}

void TDistribuicaoDFe::DefinirURL()
{
    DefinirCabecalho();
    VersaoServico.clear();
    URL.clear();
    double versao = NumeroDaVersaoCTe(m_confCTe.GeralCTe.VersaoDF);
    QString servico, acao;
    m_cte.TFscDFe::LerServicoDeParams(m_cte.GetNomeModeloDFe(), QStringLiteral("AN"),
                                      m_conf.Dados.WebServices.Ambiente, NomeDoServicoCTe(m_layout), versao,
                                      URL, servico, acao);
    VersaoServico = QString::number(versao, 'f', 2);
}

void TDistribuicaoDFe::DefinirServicoEAction()
{
    Servico = RaizWsdl() + QStringLiteral("CTeDistribuicaoDFe");
    SoapAction = Servico + QStringLiteral("/cteDistDFeInteresse");
}

void TDistribuicaoDFe::DefinirDadosMsg()
{
    TDistDFeInt pedido;
    pedido.Versao = VersaoServico;
    pedido.NameSpace = kNamespaceCTe;
    pedido.TagChave = QStringLiteral("chCTe");
    pedido.TagConsChave = QStringLiteral("consChCTe");
    pedido.tpAmb = m_conf.Dados.WebServices.Ambiente;
    pedido.cUFAutor = cUFAutor;
    pedido.CNPJCPF = CNPJCPF;
    pedido.ultNSU = ultNSU.trimmed();
    pedido.NSU = NSU.trimmed();
    pedido.Chave = shared::ApenasNumeros(chCTe.trimmed());
    pedido.GerarXML();
    DadosMsg =
        QStringLiteral("<cteDadosMsg>") + pedido.Gerador.ArquivoFormatoXML + QStringLiteral("</cteDadosMsg>");
}

QString TDistribuicaoDFe::CaminhoDocumento(const TdocZipCollectionItem &item) const
{
    TConfiguracoesCTe &conf = m_confCTe;
    platform::TDateTime data = platform::TDateTime::now();
    if (conf.ArquivosCTe.EmissaoPathCTe)
        data = item.resDFe.dhEmi.isZero() ? item.procEvento.dhEvento : item.resDFe.dhEmi;
    if (autorizado(item.schema))
        return conf.GetPathDownload(item.resDFe.xNome, shared::ApenasNumeros(item.resDFe.CNPJCPF),
                                    shared::ApenasNumeros(item.resDFe.IE), data);
    if (item.schema == TSchemaDFe::schprocEventoCTe)
        return conf.GetPathDownloadEvento(item.procEvento.tpEvento, item.resDFe.xNome,
                                          shared::ApenasNumeros(item.procEvento.CNPJ),
                                          shared::ApenasNumeros(item.resDFe.IE), data);
    return {};
}

bool TDistribuicaoDFe::TratarResposta()
{
    ConteudoDaResposta(QStringLiteral("cteDistDFeInteresseResult"));
    m_retorno = std::make_unique<TRetDistDFeInt>();
    m_retorno->XmlRetorno = RemoveDeclaracao(RetWS);
    m_retorno->LerXml();
    for (const QString &aviso : m_retorno->Avisos)
        RegistrarLog(aviso);
    ListaArqs.clear();
    for (TdocZipCollectionItem &item : m_retorno->docZip) {
        NomeArq.clear();
        if (item.XML.isEmpty() || !item.schemaConhecido)
            continue;
        // Names come from checked digits only, so no answer writes outside its folder.
        if (autorizado(item.schema) && chaveValida(item.resDFe.chDFe)) {
            NomeArq = item.resDFe.chDFe + QStringLiteral("-cte.xml");
        } else if (item.schema == TSchemaDFe::schprocEventoCTe) {
            const QString digitos = shared::ApenasNumeros(item.procEvento.Id);
            if (!digitos.isEmpty() && digitos.size() <= 60)
                NomeArq = digitos + QStringLiteral("-procEventoCTe.xml");
        }
        if (NomeArq.isEmpty())
            continue;
        ListaArqs << NomeArq;
        const QString pasta = CaminhoDocumento(item);
        item.NomeArq = QDir(pasta).filePath(NomeArq);
        if (m_conf.Dados.Arquivos.Salvar)
            m_cte.GravarDFe(NomeArq, item.XML, pasta);
    }
    Msg = m_retorno->xMotivo;
    return m_retorno->cStat == 137 || m_retorno->cStat == 138;
}

QString TDistribuicaoDFe::MontarMsgLog()
{
    return MontarMsgLogDistribuicao(*m_retorno);
}

QString TDistribuicaoDFe::MontarMsgErro(const std::exception *)
{
    return QStringLiteral("WebService Distribuição de DFe:\r\n- Inativo ou Inoperante tente novamente.");
}

} // namespace tavil::fiscal::cte
