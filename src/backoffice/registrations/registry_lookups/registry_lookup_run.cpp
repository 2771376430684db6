#include "backoffice/registrations/registry_lookups/registry_lookup_run.h"

#include <algorithm>

#include "platform/core/convert_error.h"
#include "platform/core/program_folder.h"
#include "platform/db/query.h"
#include "shared/routines/business/parameter_rows.h"
#include "shared/routines/text/documents.h"
#include "shared/routines/text/stored_secret.h"
#include "shared/routines/text/text_normalization.h"

namespace tavil::backoffice {

using platform::db::Connection;
using platform::db::Query;

namespace {

int inteiro(Connection &conexao, const QString &chave)
{
    const QString texto = shared::LeParametro(conexao, chave).trimmed();
    bool ok = false;
    const int n = texto.toInt(&ok);
    if (!ok)
        throw platform::EConvertError(QStringLiteral("'%1' não é um valor inteiro válido").arg(texto));
    return n;
}

} // namespace

const QString &FonteSefaz()
{
    static const QString t =
        QStringLiteral("0 - SEFAZ -> Necessário ter informado certificado digital nas configurações da NFe");
    return t;
}

const QString &FonteBrasilApi()
{
    static const QString t = QStringLiteral("1 - API Brasil -> Disponível apenas para CNPJ");
    return t;
}

QString NomeFonte(const QString &item)
{
    const int seta = item.indexOf(QStringLiteral("->"));
    return item.mid(4, seta < 0 ? -1 : seta - 4).trimmed();
}

std::vector<std::pair<QString, QString>> EstadosConsulta(platform::db::Connection &conexao)
{
    std::vector<std::pair<QString, QString>> estados;
    platform::db::Query q(conexao, QStringLiteral("select UF, DESCRICAO from TB_UF order by DESCRICAO"));
    try {
        for (q.open(); !q.eof(); q.next())
            estados.emplace_back(q.field(0).asString(), q.field(1).asString());
    } catch (const std::exception &) {
        // A database without the state table: no states.
    }
    return estados;
}

TConfig LeConfiguracaoConsulta(Connection &conexao)
{
    TConfig c;
    TFsc &f = c.fsc;
    f.LeArqCert =
        shared::LeParametro(conexao, QStringLiteral("NFE-CERT-REPOSITORIO")) == QLatin1String("1") &&
        shared::LeParametro(conexao, QStringLiteral("NFE-CONF_AVANCADA")) == QLatin1String("1");
    f.NumeroSerieCert = shared::LeParametro(conexao, QStringLiteral("NFE-NUMSERIE"));
    if (!PossuiCertificado(c))
        return c;
    Query q(conexao,
            QStringLiteral("select first 1 C.SIGLA_UF from TB_EMITENTE E "
                           "join TB_CIDADE_SIS C on C.ID_CIDADE = E.ID_CIDADE order by E.ID_EMITENTE"));
    q.open();
    f.UFEmitente = q.eof() ? QStringLiteral("SC") : q.field(0).asString();
    f.PathSchemas = platform::programFolder() + QStringLiteral("/Schemas");
    if (f.LeArqCert) {
        f.ArquivoPFX = shared::LeParametro(conexao, QStringLiteral("NFE-CERT-CAMINHO"));
        f.SenhaArquivoPFX =
            shared::LeSenhaParametro(shared::LeParametro(conexao, QStringLiteral("NFE-CERT-SENHA")));
    }
    f.SSLXmlSignLib = inteiro(conexao, QStringLiteral("NFE-XMLSIGN_LIB"));
    f.SSLHttpLib = inteiro(conexao, QStringLiteral("NFE-HTTP_LIB"));
    f.SSLCryptLib = inteiro(conexao, QStringLiteral("NFE-CRYPT_LIB"));
    f.SSLLib = inteiro(conexao, QStringLiteral("NFE-SSL_LIB"));
    return c;
}

bool PossuiCertificado(const TConfig &config)
{
    return config.fsc.LeArqCert || !config.fsc.NumeroSerieCert.isEmpty();
}

std::optional<TFalhaConsulta> ValidaConsulta(const QString &documento, const QStringList &fontesMarcadas,
                                             const QString &ufDocumento)
{
    if (fontesMarcadas.contains(FonteSefaz()) && ufDocumento.trimmed().isEmpty())
        return TFalhaConsulta{
            QStringLiteral(
                "Para a consulta da SEFAZ é necessário informar a UF do documento a ser consultado!"),
            QStringLiteral("dblUFs")};
    if (fontesMarcadas.isEmpty())
        return TFalhaConsulta{QStringLiteral("Nenhuma Fonte para consulta selecionada!"), QString()};
    const QString digitos = shared::ApenasNumeros(documento.trimmed());
    if (digitos.isEmpty())
        return TFalhaConsulta{QStringLiteral("CNPJ/CPF não informado!"), QStringLiteral("edtCnpjCpf")};
    if (!shared::ValidaCnpjCpf(digitos))
        return TFalhaConsulta{QStringLiteral("CNPJ/CPF Inválido!"), QStringLiteral("edtCnpjCpf")};
    return std::nullopt;
}

TResultadoConsulta ExecutaConsultas(const TExecucaoConsulta &ex)
{
    TResultadoConsulta r;
    QStringList fontes = ex.fontesMarcadas;
    std::sort(fontes.begin(), fontes.end());
    const auto mensagem = [&ex](const QString &t) {
        if (ex.mensagem)
            ex.mensagem(t);
    };
    const auto aguarde = [&ex](const QString &t) {
        if (ex.aguarde)
            ex.aguarde(t);
    };
    for (const QString &fonte : fontes) {
        aguarde(QStringLiteral("Consultando dados ") + NomeFonte(fonte));
        TConfig config = ex.config;
        if (fonte.startsWith(QLatin1Char('0'))) {
            config.tipoConsulta = TTipoConsulta::tpSefaz;
            config.fsc.UFDocumento = ex.ufDocumento.isEmpty() ? config.fsc.UFEmitente : ex.ufDocumento;
        } else {
            config.tipoConsulta = TTipoConsulta::tpBrasilApi;
        }
        try {
            r.consulta =
                ex.fabrica ? ex.fabrica(config) : TFactoryConsultaCadastro::getConsultaCadastro(config);
            r.consulta->consultaCadastro(ex.cnpjCpf, r.dados);
        } catch (const std::exception &e) {
            aguarde(QString());
            QString texto = QString::fromUtf8(e.what());
            mensagem(QStringLiteral("Não foi possível consultar os dados!\r\r\nMensagem original: ") + texto);
            if (r.dados.interromperConsultas)
                return r;
            continue;
        }
        if (r.dados.codigoErro != 0) {
            aguarde(QString());
            mensagem(QStringLiteral("Retorno da Consulta: \r\nCódigo: ") +
                     QString::number(r.dados.codigoErro) + QStringLiteral("\r\nMensagem: ") +
                     r.dados.descricaoErro);
            if (r.dados.interromperConsultas)
                return r;
            continue;
        }
        r.exibir = true;
        aguarde(QString());
        break;
    }
    r.aplicar = r.dados.codigoErro == 0 && r.exibir;
    return r;
}

TDadosConsulta DadosExibidos(Connection &conexao, const TDadosConsulta &dados)
{
    TDadosConsulta d = dados;
    const QString cep = d.endereco.cep;
    if (!cep.isEmpty() && !cep.contains(QLatin1Char('-')))
        d.endereco.cep = cep.left(5) + QLatin1Char('-') + cep.mid(5);
    const QString codigo = d.endereco.codigoMunicipioIbge.trimmed();
    if (codigo.isEmpty())
        return d;
    bool ok = false;
    const int id = codigo.toInt(&ok);
    if (ok) {
        Query q(conexao, QStringLiteral("select SIGLA_UF, NOME from TB_CIDADE_SIS where ID_CIDADE = :ID"));
        q.param(QStringLiteral("ID")).setInteger(id);
        q.open();
        if (!q.eof()) {
            d.endereco.uf = q.field(0).asString();
            d.endereco.municipio = q.field(1).asString();
            return d;
        }
    }
    // By name within the answer's state, accents and case aside: the municipality of that very name, else
    // the first (by key) whose name contains it, so "ITU" is Itu and not Boituva.
    const auto chave = [](const QString &nome) { return shared::TrocaAcentos(nome).toUpper().simplified(); };
    const QString procurado = chave(d.endereco.municipio);
    d.endereco.codigoMunicipioIbge.clear();
    if (procurado.isEmpty())
        return d;
    Query q(conexao, QStringLiteral("select ID_CIDADE, NOME from TB_CIDADE_SIS where SIGLA_UF = :UF "
                                    "order by ID_CIDADE"));
    q.param(QStringLiteral("UF")).setString(d.endereco.uf.trimmed().toUpper());
    q.open();
    QString contendo;
    for (; !q.eof(); q.next()) {
        const QString nome = chave(q.field(1).asString());
        if (nome == procurado) {
            d.endereco.codigoMunicipioIbge = QString::number(q.field(0).asInteger());
            return d;
        }
        if (contendo.isEmpty() && nome.contains(procurado))
            contendo = QString::number(q.field(0).asInteger());
    }
    d.endereco.codigoMunicipioIbge = contendo;
    return d;
}

} // namespace tavil::backoffice
