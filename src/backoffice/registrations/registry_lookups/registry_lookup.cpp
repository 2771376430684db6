#include "backoffice/registrations/registry_lookups/registry_lookup.h"

#include <stdexcept>

#include <QDate>

#include <nlohmann/json.hpp>

#include "backoffice/registrations/registry_lookups/lookup_settings.h"
#include "fiscal/dfe/fsc_exception.h"
#include "fiscal/webservices/fsc_nfe.h"
#include "fiscal/webservices/nfe_consulta_cadastro.h"
#include "platform/core/program_folder.h"
#include "platform/ini/ini_file.h"
#include "platform/net/http_client.h"
#include "shared/routines/bank_api/bank_api_common.h"
#include "shared/routines/bank_api/json_fields.h"
#include "shared/routines/text/documents.h"

namespace tavil::backoffice {

namespace {

using Json = nlohmann::json;

// Rio Grande do Sul first, then the other states in alphabetical order.
const QStringList kUFs = [] {
    QStringList ufs = shared::EstadosBrasileiros();
    ufs.removeOne(QStringLiteral("RS"));
    ufs.prepend(QStringLiteral("RS"));
    return ufs;
}();

// A JSON object from the text (through the one bounded reading), or an empty object when it is not one.
Json objetoJson(const QByteArray &texto)
{
    Json j;
    QString erro;
    return shared::json_campos::leJsonSimples(texto, j, erro) && j.is_object() ? j : Json::object();
}

// A member as text: strings as they are, numbers in decimal, anything else (absent, null) empty.
QString texto(const Json &o, const char *chave)
{
    const auto it = o.find(chave);
    if (it == o.end() || it->is_null())
        return {};
    if (it->is_string())
        return QString::fromStdString(it->get<std::string>());
    if (it->is_number_integer())
        return QString::number(it->get<qint64>());
    if (it->is_number())
        return QString::number(it->get<double>());
    return {};
}

// An ISO 8601 date member as dd/mm/yyyy; empty when absent or unreadable.
QString data(const Json &o, const char *chave)
{
    const QDate d = QDate::fromString(texto(o, chave).left(10), Qt::ISODate);
    return d.isValid() ? d.toString(QStringLiteral("dd/MM/yyyy")) : QString();
}

QString dataFiscal(const platform::TDateTime &valor)
{
    const QDate d = valor.date();
    return valor.value() == 0 || !d.isValid() ? QString() : d.toString(QStringLiteral("dd/MM/yyyy"));
}

} // namespace

TConsultaCadastroBrasilApi::TConsultaCadastroBrasilApi()
{
    const TServicosConsulta s = LeServicosConsulta();
    URLBase = s.urlBrasilApi;
    ArquivoCAs = s.arquivoCAs;
}

void TConsultaCadastroBrasilApi::consultaCadastro(const QString &cnpjCpf, TDadosConsulta &dados)
{
    dados.codigoErro = 0;
    dados.fonteDados = QStringLiteral("API Brasil");
    platform::net::HttpClientOptions opcoes;
    opcoes.extraCaFile = ArquivoCAs;
    opcoes.timeoutSeconds = TimeOutSegundos;
    platform::net::HttpClient http(opcoes);
    QString base = URLBase.trimmed();
    while (base.endsWith(QLatin1Char('/')))
        base.chop(1);
    int status = 0;
    QByteArray corpo;
    QString textoErro;
    try {
        const auto r =
            http.get(base + QStringLiteral("/api/cnpj/v1/") + cnpjCpf,
                     {{"Content-Type", "application/json"}, {"User-Agent", shared::kAgenteUsuarioBancos}});
        status = r.status;
        corpo = r.body;
        if (status != 200)
            textoErro = QString::fromUtf8(r.body);
    } catch (const platform::net::HttpError &e) {
        // No answer at all: never a success, whatever the client's status reads.
        status = -1;
        textoErro = e.message();
    }
    if (status != 200) {
        dados.codigoErro = status;
        const Json erro = objetoJson(textoErro.toUtf8());
        const QString mensagem = texto(erro, "message");
        dados.descricaoErro = mensagem.isEmpty() ? textoErro : mensagem;
        dados.interromperConsultas = true;
        return;
    }
    dados.interromperConsultas = false;
    const Json r = objetoJson(corpo);
    dados.cnpjCpf = texto(r, "cnpj");
    dados.inscricaoEstadual.clear();
    dados.razaoSocial = texto(r, "razao_social");
    dados.nomeFantasia = texto(r, "nome_fantasia");
    dados.descSituacaoCadastral = texto(r, "descricao_situacao_cadastral");
    dados.dataSituacaoCadastral = data(r, "data_situacao_cadastral");
    dados.dataInicioAtividade = data(r, "data_inicio_atividade");
    dados.email = texto(r, "email");
    dados.cnaeFiscal = {texto(r, "cnae_fiscal"), texto(r, "cnae_fiscal_descricao")};
    dados.endereco = {texto(r, "descricao_tipo_de_logradouro"),
                      texto(r, "logradouro"),
                      texto(r, "numero"),
                      texto(r, "complemento"),
                      texto(r, "bairro"),
                      texto(r, "cep"),
                      texto(r, "uf"),
                      texto(r, "municipio"),
                      texto(r, "codigo_municipio_ibge")};
}

TConsultaCadastroSefaz::TConsultaCadastroSefaz(const TConfig &config)
    : m_nfe(std::make_unique<fiscal::TFscNFe>())
{
    const TFsc &f = config.fsc;
    auto &conf = m_nfe->Config();
    auto &dados = m_nfe->Configuracoes;
    m_ufEmitente = f.UFEmitente.trimmed().toUpper();
    m_ufDocumento = f.UFDocumento.trimmed().toUpper();
    conf.SetUF(m_ufEmitente);
    m_nfe->WebServices().ConsultaCadastro.UF = m_ufDocumento;
    dados.Geral.VersaoDF = fiscal::TfscVersaoDF::ve400;
    dados.WebServices.Ambiente = fiscal::TfscTipoAmbiente::taProducao;
    if (f.LeArqCert) {
        dados.Certificados.ArquivoPFX = f.ArquivoPFX;
        dados.Certificados.Senha = f.SenhaArquivoPFX.texto();
    } else {
        conf.SetNumeroSerie(f.NumeroSerieCert);
    }
    conf.Geral.Salvar = false;
    conf.WebServices.Salvar = false;
    dados.Arquivos.Salvar = false;
    conf.Arquivos.AdicionarLiteral = false;
    dados.Arquivos.PathSchemas = f.PathSchemas;
    conf.SetSSLLib(fiscal::TSSLLib(f.SSLLib));
    conf.SetSSLCryptLib(fiscal::TSSLCryptLib(f.SSLCryptLib));
    conf.SetSSLHttpLib(fiscal::TSSLHttpLib(f.SSLHttpLib));
    conf.SetSSLXmlSignLib(fiscal::TSSLXmlSignLib(f.SSLXmlSignLib));
    platform::IniFile tavilIni(platform::programFolder() + QStringLiteral("/tavil.ini"));
    conf.LerConfiguracaoMaquina(tavilIni);
    if (!f.ArquivoCAs.isEmpty())
        conf.WebServices.ArquivoCAs = f.ArquivoCAs;
    if (!f.IniServicos.isEmpty()) {
        conf.Arquivos.IniServicos = f.IniServicos;
        conf.WebServices.Params.clear();
        m_nfe->CarregarParamsServicos(false);
    }
}

TConsultaCadastroSefaz::~TConsultaCadastroSefaz() = default;

QStringList TConsultaCadastroSefaz::ListaUFsConsulta() const
{
    QStringList lista;
    lista << m_ufEmitente;
    if (!m_ufDocumento.isEmpty() && m_ufDocumento != m_ufEmitente)
        lista << m_ufDocumento;
    for (const QString &uf : kUFs)
        if (!lista.contains(uf))
            lista << uf;
    return lista;
}

void TConsultaCadastroSefaz::consultaCadastro(const QString &cnpjCpf, TDadosConsulta &dados)
{
    dados.fonteDados = QStringLiteral("SEFAZ");
    auto &consulta = m_nfe->WebServices().ConsultaCadastro;
    const QString documento = cnpjCpf.trimmed();
    if (documento.size() <= 11)
        consulta.setCPF(documento);
    else
        consulta.setCNPJ(documento);
    int codigo = 999;
    QString motivo;
    for (const QString &uf : ListaUFsConsulta()) {
        consulta.UF = uf;
        try {
            consulta.Executar();
        } catch (const std::exception &e) {
            const QString mensagem = dynamic_cast<const fiscal::EFscException *>(&e)
                                         ? static_cast<const fiscal::EFscException &>(e).mensagem()
                                         : QString::fromUtf8(e.what());
            if (mensagem.toUpper().contains(QLatin1String("ERRO HTTP")))
                continue;
            motivo = QStringLiteral("Não foi possível consultar o cadastro na SEFAZ.Mensagem: ") + mensagem;
            break;
        }
        codigo = consulta.cStat;
        motivo = consulta.xMotivo;
        if (codigo == 111 || codigo == 112 || codigo == 258 || codigo == 263)
            break;
    }
    dados.interromperConsultas = false;
    if (codigo != 111 && codigo != 112) {
        dados.codigoErro = codigo;
        dados.descricaoErro = motivo;
        dados.interromperConsultas = codigo == 258 || codigo == 263;
        return;
    }
    const auto &ret = consulta.RetConsCad();
    const fiscal::TInfCadCollectionItem cad =
        ret.InfCad.empty() ? fiscal::TInfCadCollectionItem{} : ret.InfCad.front();
    dados.cnpjCpf = ret.CNPJ;
    dados.inscricaoEstadual = ret.IE.isEmpty() ? cad.IE : ret.IE;
    dados.razaoSocial = cad.xNome;
    dados.nomeFantasia = cad.xFant;
    dados.descSituacaoCadastral.clear();
    dados.dataSituacaoCadastral = dataFiscal(cad.dUltSit);
    dados.dataInicioAtividade = dataFiscal(cad.dIniAtiv);
    dados.email.clear();
    dados.cnaeFiscal = {cad.CNAE == 0 ? QString() : QString::number(cad.CNAE), QString()};
    dados.endereco = {QString(),
                      cad.xLgr,
                      cad.nro,
                      cad.xCpl,
                      cad.xBairro,
                      cad.CEP == 0 ? QString() : QStringLiteral("%1").arg(cad.CEP, 8, 10, QLatin1Char('0')),
                      cad.UF,
                      cad.xMun,
                      cad.cMun == 0 ? QString() : QString::number(cad.cMun)};
}

std::shared_ptr<IConsultaCadastro> TFactoryConsultaCadastro::getConsultaCadastro(const TConfig &config)
{
    switch (config.tipoConsulta) {
    case TTipoConsulta::tpBrasilApi:
        return std::make_shared<TConsultaCadastroBrasilApi>();
    case TTipoConsulta::tpSefaz:
        return std::make_shared<TConsultaCadastroSefaz>(config);
    }
    throw std::runtime_error("Opção não disponível");
}

} // namespace tavil::backoffice
