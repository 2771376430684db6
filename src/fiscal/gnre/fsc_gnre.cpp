#include "fiscal/gnre/fsc_gnre.h"

#include <QDir>

#include "fiscal/gnre/gnre_guias.h"
#include "fiscal/gnre/gnre_guias_retorno.h"
#include "fiscal/gnre/gnre_webservices.h"
#include "platform/core/program_folder.h"

namespace tavil::fiscal::gnre {

namespace {
const QString kNameSpaceGNRE = QStringLiteral("http://www.gnre.pe.gov.br");
}

TFscGNREGuiaClass::~TFscGNREGuiaClass()
{
    if (m_fscGNRE && m_fscGNRE->GNREGuia())
        m_fscGNRE->m_guia = nullptr;
}

void TFscGNREGuiaClass::ImprimirGuia(const TGNRERetorno *)
{
    throw EFscGNREException(QStringLiteral("Imprimir"));
}

void TFscGNREGuiaClass::ImprimirGuiaPDF(const TGNRERetorno *)
{
    throw EFscGNREException(QStringLiteral("ImprimirPDF"));
}

void TFscGNREGuiaClass::SetPathPDF(const QString &pasta)
{
    m_pathPDF = pasta.trimmed();
    if (!m_pathPDF.isEmpty() && !m_pathPDF.endsWith(QLatin1Char('/')))
        m_pathPDF += QLatin1Char('/');
}

QString TFscGNREGuiaClass::PathPDF() const
{
    QString pasta = m_pathPDF.trimmed();
    if (pasta.isEmpty())
        pasta = platform::programFolder() + QStringLiteral("/pdf");
    if (!pasta.endsWith(QLatin1Char('/')))
        pasta += QLatin1Char('/');
    QDir().mkpath(pasta);
    return pasta;
}

void TFscGNREGuiaClass::SetFscGNRE(TFscGNRE *gnre)
{
    if (gnre == m_fscGNRE)
        return;
    if (m_fscGNRE && m_fscGNRE->m_guia == this)
        m_fscGNRE->m_guia = nullptr;
    m_fscGNRE = nullptr;
    if (gnre)
        gnre->SetGNREGuia(this);
}

TFscGNRE::TFscGNRE() : detail::DadosGNRE(), TFscDFe(DadosConf), m_configuracoes(Config())
{
    TConfiguracoes &conf = Config();
    conf.SessaoIni = QStringLiteral("GNRe");
    conf.WebServices.ResourceName = QStringLiteral("FscGNREServicos");
    conf.Arquivos.IniServicos = platform::programFolder() + QStringLiteral("/FscGNREServicos.ini");
    m_guias = std::make_unique<TGuias>(*this);
    m_webServices = std::make_unique<TWebServices>(*this, *m_guias);
    m_guiasRetorno = std::make_unique<TGuiasRetorno>(*this);
}

TFscGNRE::~TFscGNRE()
{
    SetGNREGuia(nullptr);
}

void TFscGNRE::SetStatus(TStatusFscGNRE status)
{
    if (status == m_status)
        return;
    m_status = status;
    if (OnStatusChange)
        OnStatusChange();
}

void TFscGNRE::SetGNREGuia(TFscGNREGuiaClass *guia)
{
    if (guia == m_guia)
        return;
    if (m_guia && m_guia->m_fscGNRE == this)
        m_guia->m_fscGNRE = nullptr;
    m_guia = guia;
    if (m_guia)
        m_guia->m_fscGNRE = this;
}

QString TFscGNRE::GetNameSpaceURI() const
{
    return kNameSpaceGNRE;
}

QString TFscGNRE::NomeSchemaDoServico(const QString &nomeServico) const
{
    bool ok = false;
    const TLayOutGNRE layout = ServicoParaLayOutGNRE(ok, nomeServico);
    if (!ok)
        return {};
    switch (LayOutGNREParaSchema(layout)) {
    case TSchemaGNRE::schGNRE:
        return QStringLiteral("lote_gnre");
    case TSchemaGNRE::schretGNRE:
        return QStringLiteral("lote_gnre_result");
    case TSchemaGNRE::schconsReciGNRE:
        return QStringLiteral("consulta_config_uf");
    default:
        return {};
    }
}

void TFscGNRE::garanteTabela()
{
    QStringList &params = Config().WebServices.Params;
    if (params.join(QString()).trimmed().isEmpty()) {
        Config().LerParamsWebServices();
        if (params.join(QString()).trimmed().isEmpty())
            params = TabelaServicosGNRE().split(QLatin1Char('\n'));
        CarregarParamsServicos(false);
    }
}

void TFscGNRE::LerServicoDeParams(TLayOutGNRE layout, double &versao, QString &url)
{
    garanteTabela();
    versao = VersaoGNREParaNumero(m_configuracoes.Geral.VersaoDF);
    url.clear();
    QString servico, acao;
    TFscDFe::LerServicoDeParams(GetNomeModeloDFe(), QStringLiteral("PE"), DadosConf.WebServices.Ambiente,
                                LayOutGNREParaServico(layout), versao, url, servico, acao);
}

QString TFscGNRE::LerVersaoDeParams(TLayOutGNRE layout)
{
    double versao = 0;
    QString url;
    LerServicoDeParams(layout, versao, url);
    return QString::number(versao, 'f', 2);
}

QString TFscGNRE::GerarNomeArqSchema(TLayOutGNRE layout, double versaoServico)
{
    const QString nome = NomeSchemaDoServico(LayOutGNREParaServico(layout));
    if (nome.isEmpty())
        return {};
    double v = versaoServico;
    return LocalizarSchema(nome, v);
}

TSchemaGNRE TFscGNRE::IdentificaSchema(const QString &xml)
{
    return xml.contains(QLatin1String("<infGNRE")) ? TSchemaGNRE::schGNRE : TSchemaGNRE::schErro;
}

bool TFscGNRE::CstatConfirmada(int valor)
{
    return valor == 100 || valor == 150;
}

bool TFscGNRE::CstatProcessado(int valor)
{
    return valor == 100 || valor == 110 || valor == 150 || valor == 301 || valor == 302 || valor == 303;
}

bool TFscGNRE::Enviar(bool imprimir)
{
    m_guias->GerarGNRE();
    if (m_guias->Count() <= 0)
        GerarException(QStringLiteral("ERRO: Nenhuma GNRE adicionada ao Lote"));
    if (m_guias->Count() > 50)
        GerarException(QStringLiteral("ERRO: Conjunto de GNRE transmitidas (máximo de 50 GNRE) excedido. "
                                      "Quantidade atual: ") +
                       QString::number(m_guias->Count()));
    const bool resultado = m_webServices->Envia();
    if (!m_guia)
        return resultado;
    for (int i = 0; i < m_guias->Count(); ++i) {
        if (imprimir && m_guias->Items(i).Confirmada() && m_guiasRetorno->Count() > 0)
            m_guias->Items(i).Imprimir();
    }
    return resultado;
}

bool TFscGNRE::ConsultarResultadoLote(const QString &numRecibo)
{
    return m_webServices->ConsultaResultadoLote(numRecibo);
}

void TFscGNRE::EnviarEmail(const QString &para, const QString &assunto, const QStringList &mensagem,
                           const QStringList &cc, const QStringList &anexos, const QByteArray &xml,
                           const QString &nomeArq)
{
    SetStatus(TStatusFscGNRE::stGNREEmail);
    struct Volta
    {
        TFscGNRE &c;
        ~Volta() { c.SetStatus(TStatusFscGNRE::stGNREIdle); }
    } volta{*this};
    if (!MAIL)
        throw EFscGNREException(QStringLiteral("Componente ZAVoRaza não associado"));
    TNFeEmail m;
    m.Para = para;
    m.Assunto = assunto;
    m.Mensagem = mensagem;
    m.CC = cc;
    m.Anexos = anexos;
    m.XML = xml;
    m.NomeAnexoXML = nomeArq;
    MAIL->Enviar(m);
}

bool TFscGNRE::Gravar(const QString &nomeArquivo, const QString &conteudo, const QString &pasta)
{
    return GravarDFe(nomeArquivo, conteudo, pasta);
}

} // namespace tavil::fiscal::gnre
