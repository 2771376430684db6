/*
 * Fills a product's description, NCM and CEST from the GTIN register, in one pass from bar code to
 * record. ConsultaGTIN checks the bar code, has ConfiguraConsultaGTIN load the component from
 * stored parameters, sends the query and changes the record only after the user agrees. A missing
 * bar code, a missing certificate or another status ends it early with a message; a refusal ends
 * it without one.
 */
#include "backoffice/registrations/products/product_gtin.h"

#include "fiscal/webservices/fsc_gtin.h"
#include "platform/core/program_folder.h"
#include "platform/db/query.h"
#include "platform/ini/ini_file.h"
#include "shared/routines/business/parameter_rows.h"
#include "shared/routines/text/stored_secret.h"
#include "shared/routines/text/text_normalization.h"

namespace tavil::backoffice {

using platform::db::Query;

namespace {

QString CnpjEmitente(platform::db::Connection &conexao)
{
    Query q(conexao, QStringLiteral("select first 1 CNPJ from V_EMITENTE"));
    q.open();
    return q.eof() ? QString() : q.field(0).asString();
}

// Trimmed and upper-cased here, so the caller's empty test also catches a state stored as blanks.
QString UFDoEmitente(platform::db::Connection &conexao)
{
    Query q(conexao, QStringLiteral("select first 1 UF from V_EMITENTE"));
    q.open();
    return q.eof() ? QString() : q.field(0).asString().trimmed().toUpper();
}

} // namespace

QString NumeroSerieCertificadoGTIN(platform::db::Connection &conexao)
{
    // The first parameter that is not blank wins. The second key is built per issuer: a CNPJ of
    // 12.345.678/0001-95 reads NUMCERTIFICADO12345678000195, so the mask has to go before joining.
    QString serie = shared::LeParametro(conexao, QStringLiteral("NFE-NUMSERIE")).trimmed();
    if (serie.isEmpty())
        serie = shared::LeParametro(conexao, QStringLiteral("NUMCERTIFICADO") +
                                                 shared::ApenasNumeros(CnpjEmitente(conexao)))
                    .trimmed();
    if (serie.isEmpty())
        serie = shared::LeParametro(conexao, QStringLiteral("NUMEROSERIE_CERTIFICADO")).trimmed();
    return serie;
}

std::optional<QString> ConfiguraConsultaGTIN(platform::db::Connection &conexao, fiscal::TFscGTIN &gtin)
{
    auto &conf = gtin.Config();
    // The PFX file is used only when both flags are exactly "1" and the path is not blank; the
    // serial number is then ignored. Otherwise the serial number is required.
    const bool arquivo =
        shared::LeParametro(conexao, QStringLiteral("NFE-CONF_AVANCADA")) == QLatin1String("1") &&
        shared::LeParametro(conexao, QStringLiteral("NFE-CERT-REPOSITORIO")) == QLatin1String("1") &&
        !shared::LeParametro(conexao, QStringLiteral("NFE-CERT-CAMINHO")).trimmed().isEmpty();
    const QString serie = NumeroSerieCertificadoGTIN(conexao);
    // Tested before anything is written to conf, so a missing certificate returns with the
    // component's settings untouched.
    if (!arquivo && serie.isEmpty())
        return QStringLiteral("Certificado digital não configurado, verifique.");
    if (arquivo) {
        conf.Dados.Certificados.ArquivoPFX = shared::LeParametro(conexao, QStringLiteral("NFE-CERT-CAMINHO"));
        conf.Dados.Certificados.Senha =
            shared::LeSenhaParametro(shared::LeParametro(conexao, QStringLiteral("NFE-CERT-SENHA")));
    } else {
        conf.SetNumeroSerie(serie);
    }
    conf.Certificados.VerificarValidade = true;
    const QString uf = UFDoEmitente(conexao);
    if (!uf.isEmpty())
        conf.SetUF(uf);
    // Only an exact "1" selects production; a parameter that is empty or holds another value
    // selects the test environment.
    conf.Dados.WebServices.Ambiente =
        shared::LeParametro(conexao, QStringLiteral("NFE-AMBIENTE")) == QLatin1String("1")
            ? fiscal::TfscTipoAmbiente::taProducao
            : fiscal::TfscTipoAmbiente::taHomologacao;
    conf.Dados.Arquivos.PathSchemas = platform::programFolder() + QStringLiteral("/Schemas");
    conf.Geral.Salvar = false;
    conf.Dados.Arquivos.Salvar = false;
    // The authorities' certificate chains and the token module of this machine.
    platform::IniFile tavilIni(platform::programFolder() + QStringLiteral("/tavil.ini"));
    conf.LerConfiguracaoMaquina(tavilIni);
    return std::nullopt;
}

TConsultaGTINProduto ConsultaGTIN(platform::db::Connection &conexao, TCadastroProduto &cadastro,
                                  const std::function<bool(const QString &)> &pergunta,
                                  const std::function<void(fiscal::TFscGTIN &)> &ajusta)
{
    TConsultaGTINProduto r;
    // The empty test must stay first: atual() needs a row to refer to.
    if (cadastro.itens.empty() || cadastro.atual().codBarra.trimmed().isEmpty()) {
        r.mensagem = QStringLiteral("Informe o código de barras para utilizar a consulta.");
        return r;
    }
    fiscal::TFscGTIN gtin;
    if (auto falta = ConfiguraConsultaGTIN(conexao, gtin)) {
        r.mensagem = *falta;
        return r;
    }
    // Runs after the stored settings and before the request, so what it sets overrides them.
    if (ajusta)
        ajusta(gtin);
    gtin.Consultar(cadastro.atual().codBarra.trimmed());
    const auto &c = gtin.Consulta();
    if (c.cStat != 9490) {
        r.mensagem = c.xMotivo;
        return r;
    }
    const QString texto =
        QStringLiteral("A consulta encontrou as seguintes informações:\r\n\r\nDescrição: ") + c.xProd +
        QStringLiteral("\r\n") + QStringLiteral("NCM: ") + c.NCM + QStringLiteral("\r\n") +
        QStringLiteral("CEST: ") + c.CEST + QStringLiteral("\r\n") + QStringLiteral("\r\n") +
        QStringLiteral("Deseja atualizar essas informações no cadastro?");
    // An empty callback counts as a refusal, and r then goes back with no message and atualizou
    // false.
    if (!pergunta || !pergunta(texto))
        return r;
    TItemProduto &item = cadastro.atual();
    if (!c.xProd.trimmed().isEmpty())
        cadastro.estoque.descricao = c.xProd.trimmed();
    const QString ncm = c.NCM.trimmed(), cest = c.CEST.trimmed();
    // Compared before the assignments below, while the row still holds its old codes. Only a
    // loaded row becomes altered; an included row keeps its state, since it still has to be
    // inserted.
    if ((!ncm.isEmpty() && ncm != item.codNcm) || (!cest.isEmpty() && cest != item.codCest))
        if (item.estado == EstadoLinha::Carregada)
            item.estado = EstadoLinha::Alterada;
    if (!ncm.isEmpty())
        item.codNcm = ncm;
    if (!cest.isEmpty())
        item.codCest = cest;
    r.atualizou = true;
    return r;
}

} // namespace tavil::backoffice
