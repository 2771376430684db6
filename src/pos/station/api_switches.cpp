#include "pos/station/api_switches.h"

#include <exception>

#include <QJsonDocument>
#include <QJsonObject>
#include <QThread>
#include <QUrl>
#include <QtDebug>

#include "platform/net/http_client.h"
#include "shared/routines/business/parameter_rows.h"
#include "shared/routines/settings/system_settings.h"

namespace tavil::pos {

namespace {

bool membro(const QJsonObject &objeto, const char *nome, QString *valor)
{
    const QJsonValue v = objeto.value(QLatin1String(nome));
    if (!v.isString())
        return false;
    *valor = v.toString().trimmed().toUpper();
    return valor->isEmpty() || *valor == QLatin1String("S") || *valor == QLatin1String("N");
}

} // namespace

std::optional<TChavesEnvioApi> InterpretaChavesEnvioApi(const QByteArray &json)
{
    const QJsonDocument documento = QJsonDocument::fromJson(json);
    if (!documento.isObject())
        return std::nullopt;
    const QJsonObject objeto = documento.object();
    TChavesEnvioApi chaves;
    if (!membro(objeto, "dadosxmlnfce", &chaves.nfce) || !membro(objeto, "dadosxmlnfe", &chaves.nfe) ||
        !membro(objeto, "dadosxmlsat", &chaves.sat))
        return std::nullopt;
    return chaves;
}

void GravaChavesEnvioApi(platform::db::Connection &conexao, const TChavesEnvioApi &chaves)
{
    const struct
    {
        const QString &valor;
        const char *chave;
        const char *descricao;
    } linhas[] = {
        {chaves.nfce, "API_ENVIO_NFCE", "Parâmetro para envio ou não da NFCe à api"},
        {chaves.nfe, "API_ENVIO_NFE", "Parâmetro para envio ou não da NFe à api"},
        {chaves.sat, "API_ENVIO_SAT", "Parâmetro para envio ou não dos CFes SAT à api"},
    };
    for (const auto &l : linhas)
        if (!l.valor.isEmpty())
            shared::GravaParametro(conexao, QString::fromLatin1(l.chave), l.valor,
                                   QString::fromUtf8(l.descricao));
}

QString EnderecoDadosApi()
{
    return shared::LeConfiguracaoInstalacao(QStringLiteral("CFE"), QStringLiteral("DADOS_API")).trimmed();
}

QString AutoridadesDadosApi()
{
    return shared::LeConfiguracaoInstalacao(QStringLiteral("CFE"), QStringLiteral("CA_DADOS_API")).trimmed();
}

bool AtualizaChavesEnvioApi(const QString &endereco, const QString &caBundle,
                            const platform::db::ConnectionParams &parametros)
{
    try {
        if (QUrl(endereco).scheme() != QLatin1String("https")) {
            qWarning().noquote() << "Endereço do serviço de dados recusado (não é https):" << endereco;
            return false;
        }
        platform::net::HttpClientOptions opcoes;
        opcoes.caBundle = caBundle;
        opcoes.connectTimeoutSeconds = 5;
        opcoes.timeoutSeconds = 5;
        opcoes.maxBodyBytes = 64 * 1024;
        platform::net::HttpClient cliente(opcoes);
        const platform::net::HttpResponse resposta = cliente.get(endereco);
        if (resposta.status != 200) {
            qWarning().noquote() << "Serviço de dados respondeu" << resposta.status;
            return false;
        }
        const std::optional<TChavesEnvioApi> chaves = InterpretaChavesEnvioApi(resposta.body);
        if (!chaves) {
            qWarning().noquote() << "Resposta do serviço de dados sem os três parâmetros de envio";
            return false;
        }
        platform::db::Connection conexao(parametros);
        conexao.open();
        GravaChavesEnvioApi(conexao, *chaves);
        return true;
    } catch (const std::exception &erro) {
        qWarning().noquote() << "Parâmetros de envio à api não atualizados:" << erro.what();
        return false;
    }
}

QThread *IniciaChavesEnvioApi(const platform::db::ConnectionParams &parametros)
{
    const QString endereco = EnderecoDadosApi();
    if (endereco.isEmpty())
        return nullptr;
    const QString autoridades = AutoridadesDadosApi();
    QThread *linha = QThread::create(
        [endereco, autoridades, parametros] { AtualizaChavesEnvioApi(endereco, autoridades, parametros); });
    linha->start();
    return linha;
}

} // namespace tavil::pos
