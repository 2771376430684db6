/*
 * Queries and changes a customer's credit limit at the active companies of the group by posting
 * hand-laid text to a relay over https. ConsultaLimiteCreditoMultiEmpresa refills the global list
 * with rows marked by outcome and company, and returns the total in use. PadronizaLimiteCredito
 * takes such a list and needs each row's serial, outcome and remote customer id to send the new
 * limit, so the query has to come first. The two send functions report failures as return texts,
 * and the loops over the companies decide by those texts.
 */
#include "shared/routines/finance/credit_relay.h"

#include <algorithm>
#include <limits>

#include <nlohmann/json.hpp>

#include "platform/core/valor_recebido.h"
#include "platform/db/query.h"
#include "platform/net/http_client.h"
#include "shared/routines/bank_api/json_fields.h"
#include "shared/routines/settings/system_settings.h"

namespace tavil::shared {

using platform::Currency;
using platform::db::Connection;
using platform::db::Query;
using Json = nlohmann::ordered_json;

// Holds the rows of the latest ConsultaLimiteCreditoMultiEmpresa only, since each run clears it
// first. When a run breaks off, the rows gathered until then stay here although the returned total
// is 0.
std::vector<TLimiteEmpresa> ListaLimitesEmpresas;
// True after a run in which a company could not be queried or the run itself broke off. The total
// then does not cover every company.
bool ErroConsultaLimiteExterno = false;

namespace {

const QString kCaminhoRelay = QStringLiteral("/api/v1/Retorno/teste1");

std::string utf8(const QString &texto)
{
    return texto.toStdString();
}

// A member of the answer read as money (a JSON number, or a text in the program's format "1234,5" or with a
// decimal point) through the checked reading of outside amounts: platform::EValorForaDoIntervalo when it
// cannot be one. Nothing when the member is missing or neither a number nor a text.
std::optional<Currency> moedaDoJson(const Json &item, const char *nome)
{
    const auto it = item.find(nome);
    // A null, boolean, object or array member counts as missing, and EnviaConsultaLimiteCredito
    // then refuses the whole answer.
    if (it == item.end() || (!it->is_number() && !it->is_string()))
        return std::nullopt;
    return json_campos::moeda(item, nome);
}

// A member of the answer as a customer id: an integer (or a text holding one) that fits an int.
std::optional<int> inteiroDoJson(const Json &valor)
{
    long long n = 0;
    // A number written 12.0 is parsed as floating point and refused here, while the text " 12 "
    // passes after trimming.
    if (valor.is_number_integer() && json_campos::numeroNoIntervalo(valor)) {
        n = valor.get<long long>();
    } else if (valor.is_string()) {
        bool ok = false;
        n = QString::fromStdString(valor.get<std::string>()).trimmed().toLongLong(&ok);
        if (!ok)
            return std::nullopt;
    } else {
        return std::nullopt;
    }
    // The id is held in 64 bits so that the limits can be tested before the cast: 2147483648 is
    // refused instead of turning into a different id.
    if (n < std::numeric_limits<int>::min() || n > std::numeric_limits<int>::max())
        return std::nullopt;
    return static_cast<int>(n);
}

// A status member compared as text ("403" or 403).
QString textoDoJson(const Json &objeto, const char *nome)
{
    const auto it = objeto.find(nome);
    // A missing member, like one of another type further down, gives an empty text, which equals
    // none of the statuses the callers compare with.
    if (it == objeto.end())
        return QString();
    if (it->is_string())
        return QString::fromStdString(it->get<std::string>());
    if (it->is_number_integer())
        return QString::number(it->get<std::int64_t>());
    return QString();
}

// Plain currency text in the program's format: decimal comma, no thousands separator, as few decimals as
// needed ("1500", "1500,5").
QString textoMoedaPrograma(Currency valor)
{
    QString texto = valor.toPlainString();
    // Zeros are cut only when there is a decimal point, so a whole "1500" keeps its own. "1500.00"
    // loses both zeros and then the bare point; "1500.50" ends as "1500,5".
    if (texto.contains(QLatin1Char('.'))) {
        while (texto.endsWith(QLatin1Char('0')))
            texto.chop(1);
        if (texto.endsWith(QLatin1Char('.')))
            texto.chop(1);
    }
    return texto.replace(QLatin1Char('.'), QLatin1Char(','));
}

// Sends one body to the relay. An address without https, an empty one included, throws before a
// client is created, so nothing leaves the machine; both callers catch it and return their error
// text. Judging the status of the response is left to them.
platform::net::HttpResponse posta(const TConfiguracaoRelay &relay, const QByteArray &corpo)
{
    const QString endereco = relay.endereco.trimmed();
    if (!endereco.startsWith(QLatin1String("https://"), Qt::CaseInsensitive))
        throw std::runtime_error("endereço do relay sem https");
    platform::net::HttpClientOptions opcoes;
    opcoes.caBundle = relay.caBundle;
    opcoes.timeoutSeconds = relay.timeoutSegundos;
    platform::net::HttpClient cliente(opcoes);
    QString url = endereco;
    // kCaminhoRelay starts with a slash, so those at the end of the address are removed to avoid a
    // doubled one at the join.
    while (url.endsWith(QLatin1Char('/')))
        url.chop(1);
    return cliente.post(
        url + kCaminhoRelay, corpo,
        {{"Content-Type", "application/x-www-form-urlencoded"}, {"Content-Encoding", "utf-8"}});
}

// The relay reads the request's text by position, laid out by hand: the first member as "serial" followed
// directly by ": ", every other one as its quoted name, " : " and its value, members separated by ", ", the
// text closed by "}} " (the data object's brace, the request's, a blank). Strings are JSON strings (escaped);
// a raw value goes as it is.
struct MembroRelay
{
    const char *nome;
    QString valor;
    bool bruto = false; // written unquoted
};

// The order of `dados` is the order in the text. As the relay reads by position, moving, adding or
// dropping an entry in a caller's list shifts everything behind it.
QByteArray textoRelay(const TEmpresaGrupo &empresa, const char *tag, const std::vector<MembroRelay> &dados)
{
    const auto valor = [](const MembroRelay &m) {
        return m.bruto ? m.valor.toUtf8()
                       : QByteArray::fromStdString(Json(utf8(m.valor)).dump(-1, ' ', false));
    };
    const auto membro = [&valor](const MembroRelay &m) {
        return QByteArray("\"") + m.nome + "\" : " + valor(m);
    };
    QByteArray texto = "{\"serial\": " + valor({"serial", empresa.serial});
    for (const MembroRelay &m :
         {MembroRelay{"produto", empresa.produto}, MembroRelay{"versao", empresa.versao},
          MembroRelay{"tag", QString::fromLatin1(tag)}})
        texto += ", " + membro(m);
    texto += ", \"dados\" : {";
    for (size_t i = 0; i < dados.size(); ++i)
        texto += (i ? ", " : "") + membro(dados[i]);
    return texto + "}} ";
}

} // namespace

// The timeout keeps the default of TConfiguracaoRelay. A missing address is not refused here; it
// shows up at the first send, in posta.
TConfiguracaoRelay ConfiguracaoRelayInstalacao()
{
    TConfiguracaoRelay relay;
    relay.endereco =
        shared::LeConfiguracaoInstalacao(QStringLiteral("CLIENTES"), QStringLiteral("RELAY_LIMITE_CREDITO"));
    relay.caBundle = shared::LeConfiguracaoInstalacao(QStringLiteral("CLIENTES"), QStringLiteral("CA_RELAY"));
    return relay;
}

// Cuts the parts out of nseTavil by position: "A12BCD345678" gives produto "A", versao "120" (12 ×
// 10) and serial "345678"; characters 3 to 5 are not used. A text too short gives shorter or empty
// parts, and a versao part that is not a number becomes "0".
TIdentidadeLocal MontaIdentidadeLocal(const QString &nseTavil, const QString &cnpj,
                                      const QString &versaoTavil)
{
    TIdentidadeLocal local;
    local.produto = nseTavil.left(1);
    local.versao = QString::number(nseTavil.mid(1, 2).toInt() * 10);
    local.serial = nseTavil.mid(6, 6);
    local.cnpj = cnpj;
    local.versaoTavil = versaoTavil;
    return local;
}

// An empty table leaves its fields empty and the work goes on. An exception from either query
// passes to the callers, which handle it themselves.
TIdentidadeLocal LeIdentidadeLocal(Connection &conexao)
{
    Query sup(conexao, QStringLiteral("select first 1 NSE_TAVIL, TAVIL from RDB$SUP"));
    sup.open();
    const QString nse = sup.eof() ? QString() : sup.field(0).asString();
    const QString versao = sup.eof() ? QString() : sup.field(1).asString();
    sup.close();
    Query loja(conexao, QStringLiteral("select first 1 CNPJ from TB_EMITENTE"));
    loja.open();
    return MontaIdentidadeLocal(nse, loja.eof() ? QString() : loja.field(0).asString(), versao);
}

std::vector<TEmpresaGrupo> EmpresasAtivas(Connection &conexao)
{
    std::vector<TEmpresaGrupo> empresas;
    Query q(conexao, QStringLiteral("select SERIAL, PRODUTO, VERSAO, DESCRICAO from TB_MULTI_EMPRESA "
                                    "where ATIVO = 'A' order by ID_EMPRESA"));
    // Columns are read by position into the members of TEmpresaGrupo in their declared order, so
    // the select list, these braces and the struct must change together.
    for (q.open(); !q.eof(); q.next())
        empresas.push_back(
            {q.field(0).asString(), q.field(1).asString(), q.field(2).asString(), q.field(3).asString()});
    return empresas;
}

// Two identities travel in this text: `empresa`, the company being asked, fills the outer members,
// and `local`, the one asking, fills the data object. Both have a serial, produto and versao, so
// they are easily swapped.
QByteArray CorpoConsultaLimite(const TEmpresaGrupo &empresa, const QString &documento,
                               const TIdentidadeLocal &local)
{
    return textoRelay(empresa, "consulta_limite_credito",
                      {{"versao_tavil", local.versaoTavil},
                       {"cnpj", local.cnpj},
                       {"serial", local.serial},
                       {"versao", local.versao},
                       {"produto", local.produto},
                       {"doc_consumidor", documento}});
}

// idClienteExt is the customer's id at the target company, taken from its earlier answer
// (id_cliente_origem), not the local ID_CLIENTE.
QByteArray CorpoAlteracaoLimite(const TEmpresaGrupo &empresa, Currency limite, int idClienteExt,
                                const TIdentidadeLocal &local)
{
    // the limit goes unquoted, in the program's money text ("1500,5"), as the relay reads it
    return textoRelay(empresa, "update_limite_credito",
                      {{"cnpj", local.cnpj},
                       {"serial", local.serial},
                       {"versao", local.versao},
                       {"produto", local.produto},
                       {"id_cliente", QString::number(idClienteExt)},
                       {"limite_credito", textoMoedaPrograma(limite), true}});
}

// The returned text carries the outcome: "Erro" and the serial for a failure,
// kClienteNaoEncontrado, an empty text for any other reason given by the relay, or else an amount
// in use. Rows are appended to `lista` only in the last case.
QString EnviaConsultaLimiteCredito(const TConfiguracaoRelay &relay, const TEmpresaGrupo &empresa,
                                   const QString &documento, const TIdentidadeLocal &local,
                                   std::vector<TLimiteEmpresa> &lista)
{
    const QString erro = QStringLiteral("Erro ") + empresa.serial;
    try {
        const auto resposta = posta(relay, CorpoConsultaLimite(empresa, documento, local));
        if (resposta.status != 200)
            return erro;
        Json json;
        QString naoLida;
        if (!json_campos::leJson(resposta.body, json, naoLida) || !json.is_object())
            return erro;
        if (textoDoJson(json, "status_consulta_limite_credito") == QLatin1String("403")) {
            const auto it = json.find("consulta_limite_credito");
            if (it == json.end() || !it->is_array())
                return erro;
            // Rows are collected apart and appended once all have been read, so one bad item
            // refuses the answer without leaving half of it in `lista`.
            std::vector<TLimiteEmpresa> linhas;
            for (const Json &item : *it) {
                if (!item.is_object())
                    return erro;
                const auto uso = moedaDoJson(item, "limite_em_uso");
                const auto cadastrado = moedaDoJson(item, "limite_cadastrado");
                // A missing id is replaced by a JSON null, which inteiroDoJson turns into nothing,
                // so it is refused like an unreadable one.
                const auto idExt = inteiroDoJson(item.value("id_cliente_origem", Json()));
                if (!uso || !cadastrado || !idExt)
                    return erro;
                TLimiteEmpresa linha;
                linha.limiteUso = *uso;
                linha.limiteCad = *cadastrado;
                linha.idClienteExt = *idExt;
                linhas.push_back(linha);
            }
            lista.insert(lista.end(), linhas.begin(), linhas.end());
            // With several rows the text is the amount of the last one, not their sum: 100 and
            // then 250 gives 250. An empty list gives "0" with nothing appended, which the caller
            // recognises by the unchanged size of its list.
            return linhas.empty() ? QStringLiteral("0") : linhas.back().limiteUso.toPlainString();
        }
        // Only the first seven characters count, so any reason that begins with "Cliente" is taken
        // as the customer being unknown there.
        if (textoDoJson(json, "motivo").left(7) == QLatin1String("Cliente"))
            return kClienteNaoEncontrado;
        return QString();
    } catch (const platform::EValorForaDoIntervalo &e) {
        // This handler stands before the general one so that the cause stays in the text;
        // ConsultaLimiteCreditoMultiEmpresa searches it for kValorForaDoIntervalo.
        return erro + QStringLiteral(": ") + QString::fromStdString(e.what());
    } catch (const std::exception &) {
        return erro;
    }
}

QString EnviaAlteracaoLimiteCredito(const TConfiguracaoRelay &relay, const TEmpresaGrupo &empresa,
                                    Currency limite, int idClienteExt, const TIdentidadeLocal &local)
{
    try {
        const auto resposta = posta(relay, CorpoAlteracaoLimite(empresa, limite, idClienteExt, local));
        Json json;
        QString naoLida;
        json_campos::leJson(resposta.body, json, naoLida);
        // Success takes both an HTTP 200 and a status of 200 inside the answer. Every other
        // outcome gives some other text, and PadronizaLimiteCredito compares only with kRetornoOK.
        if (resposta.status == 200 && json.is_object() &&
            textoDoJson(json, "status_update_limite_credito") == QLatin1String("200"))
            return kRetornoOK;
        return QStringLiteral("Não foi possível alterar o limite");
    } catch (const std::exception &) {
        return QStringLiteral("Erro ") + empresa.serial;
    }
}

Currency ConsultaLimiteCreditoMultiEmpresa(Connection &conexao, const QString &documento,
                                           const TConfiguracaoRelay &relay,
                                           const std::function<void(const QString &)> &aguarde)
{
    ErroConsultaLimiteExterno = false;
    ListaLimitesEmpresas.clear();
    // `aguarde` may be empty, and calling an empty std::function throws, so progress texts go
    // through this check.
    auto mostra = [&aguarde](const QString &texto) {
        if (aguarde)
            aguarde(texto);
    };
    Currency total;
    try {
        const TIdentidadeLocal local = LeIdentidadeLocal(conexao);
        for (const TEmpresaGrupo &empresa : EmpresasAtivas(conexao)) {
            mostra(QString());
            mostra(QStringLiteral("Aguarde, consultando o limite de crédito na empresa ") +
                   empresa.descricao);
            // Marks where this company's rows begin. The steps below use it to drop them, to
            // notice that none came and to label them.
            const size_t antes = ListaLimitesEmpresas.size();
            const QString resultado =
                EnviaConsultaLimiteCredito(relay, empresa, documento, local, ListaLimitesEmpresas);
            // An empty text adds neither a row nor an amount and does not raise the error flag.
            if (resultado.isEmpty())
                continue;
            Currency valor;
            const bool valorLido = Currency::tryParse(resultado, &valor);
            // The not-found text is no number either, so it is exempted before an unreadable
            // amount counts as an error. "Erro 345678" is already caught by the first test.
            if (resultado.contains(QLatin1String("Erro")) ||
                (resultado != kClienteNaoEncontrado && !valorLido)) {
                // Rows appended before the amount proved unreadable are dropped, so that the
                // company is left with the single row saying it was not consulted. The loop then
                // goes on with the next company.
                ListaLimitesEmpresas.resize(antes);
                const QString motivo = resultado.contains(platform::kValorForaDoIntervalo)
                                           ? QStringLiteral(": ") + platform::kValorForaDoIntervalo
                                           : QString();
                ListaLimitesEmpresas.push_back({{}, {}, {}, {}, kRetornoNaoConsultado + motivo, 0});
                ErroConsultaLimiteExterno = true;
            } else if (resultado == kClienteNaoEncontrado || ListaLimitesEmpresas.size() == antes) {
                // An answer with an empty list has no row of the customer there: it is not known there.
                ListaLimitesEmpresas.push_back({{}, {}, {}, {}, kRetornoNaoEncontrado, 0});
            } else {
                for (size_t i = antes; i < ListaLimitesEmpresas.size(); ++i)
                    ListaLimitesEmpresas[i].retorno = kRetornoOK;
                // One amount is added per company, the one returned as text, however many rows its
                // answer had.
                total += valor;
            }
            // Runs after all three branches so that answer rows and substitute rows alike get
            // their company. The serial is what PadronizaLimiteCredito later matches on.
            for (size_t i = antes; i < ListaLimitesEmpresas.size(); ++i) {
                ListaLimitesEmpresas[i].empresa = empresa.descricao;
                ListaLimitesEmpresas[i].serial = empresa.serial;
            }
        }
    } catch (const std::exception &) {
        // A failure of the whole run (the database): no total can be trusted, and the caller is told.
        ErroConsultaLimiteExterno = true;
        total = Currency();
    }
    // Stands behind the handler so that the waiting text is cleared after a failure too.
    mostra(QString());
    return total;
}

// Checks the new limit, then either hands it back for the caller's use or stores it locally and
// sends it to the companies. `lista` must come from a query for the same customer, because the
// remote ids are taken from it.
TResultadoPadronizacao PadronizaLimiteCredito(Connection &conexao, const TConfiguracaoRelay &relay,
                                              const TPadronizacaoLimite &dados,
                                              const std::vector<TLimiteEmpresa> &lista,
                                              TInteracaoLimite &interacao)
{
    TResultadoPadronizacao r;
    // With a limit of 1000, 800 in use and a note of 300 the difference is -100 and the user is
    // asked; with a note of 200 it is 0, which is enough.
    if (dados.novoLimite - (dados.totalUso + dados.valorNota) < Currency() &&
        !interacao.pergunta(
            QStringLiteral("O novo limite informado não é suficiente para finalizar esta operação. "
                           "Deseja continuar?"),
            QStringLiteral("Confirmação"), true)) {
        r.limpaEdicao = true;
        return r;
    }
    // At a point of sale the work ends here: the limit goes back in limiteAlterar, and neither the
    // local table nor a company is changed.
    if (dados.pontoDeVenda) {
        r.limiteAlterar = dados.novoLimite;
        r.limpaEdicao = true;
        return r;
    }
    if (!interacao.senhaSupervisor()) {
        r.limpaEdicao = true;
        return r;
    }
    // Set before the question, so that answering no still gives the caller the new limit while
    // nothing is stored.
    r.limiteAlterar = dados.novoLimite;
    if (!interacao.pergunta(
            QStringLiteral("Deseja alterar o valor do limite de crédito para todas as empresas?"),
            QStringLiteral("Atenção"), false)) {
        r.limpaEdicao = true;
        return r;
    }
    interacao.aguarde(QStringLiteral("Aguarde, alterando o limite de crédito na base local."));
    try {
        Query q(conexao, QStringLiteral("update TB_CLIENTE set LIMITE = :LIMITE where ID_CLIENTE = :ID"));
        q.param(QStringLiteral("LIMITE")).setCurrency(dados.novoLimite);
        q.param(QStringLiteral("ID")).setInteger(dados.idCliente);
        q.execute();
        // An update that matches no customer raises no exception, so the row count is what reveals
        // it; 0 rows counts as a failure.
        r.alterouBaseLocal = q.rowsAffected() > 0;
    } catch (const std::exception &) {
        r.alterouBaseLocal = false;
    }
    // A local failure does not stop the run: the companies are still sent the limit, and only the
    // final success message is withheld.
    if (!r.alterouBaseLocal) {
        interacao.aguarde(QString());
        interacao.informa(QStringLiteral("Não foi possível fazer alteração do limite na base local"));
    }
    bool falhou = false;
    std::vector<TEmpresaGrupo> empresas;
    TIdentidadeLocal local;
    try {
        empresas = EmpresasAtivas(conexao);
        local = LeIdentidadeLocal(conexao);
    } catch (const std::exception &) {
        falhou = true;
    }
    for (const TEmpresaGrupo &empresa : empresas) {
        interacao.aguarde(QStringLiteral("Aguarde, alterando o limite de crédito na empresa ") +
                          empresa.descricao);
        // Points into `lista`, which stays unchanged during the loop. It stays null when the
        // company has no row at all or only not-found ones, and the next test separates these two
        // cases.
        const TLimiteEmpresa *linha = nullptr;
        for (const TLimiteEmpresa &l : lista) {
            if (l.serial == empresa.serial && l.retorno != kRetornoNaoEncontrado) {
                linha = &l;
                break;
            }
        }
        const bool naoConhece = std::any_of(lista.begin(), lista.end(), [&empresa](const TLimiteEmpresa &l) {
            return l.serial == empresa.serial && l.retorno == kRetornoNaoEncontrado;
        });
        // A company without any row does not stop here: it goes on with no `linha` and is reported
        // as a failure below.
        if (!linha && naoConhece)
            continue; // the customer is not registered there: nothing to change
        QString resultado;
        // Only a row marked kRetornoOK holds a remote id that was read from an answer. For other
        // rows nothing is sent, and the empty `resultado` leads to the failure message.
        if (linha && linha->retorno == kRetornoOK)
            resultado =
                EnviaAlteracaoLimiteCredito(relay, empresa, dados.novoLimite, linha->idClienteExt, local);
        if (resultado == kRetornoOK)
            continue;
        // Each failing company gets its own message and the loop goes on, so one that cannot be
        // reached does not keep the limit from the rest.
        falhou = true;
        interacao.aguarde(QString());
        interacao.informa(
            QStringLiteral("Não foi possível alterar o limite na empresa ") + empresa.descricao +
            QStringLiteral(". Verifique nas empresas envolvidas: \r\n\r\n") +
            QStringLiteral("- Se os dados preenchidos no programa de configuração multiempresa estão "
                           "corretos.\r\n") +
            QStringLiteral("- Se o programa conector da nuvem está em execução.\r\n") +
            QStringLiteral("- Se a conexão de Internet está funcionando corretamente."));
    }
    interacao.aguarde(QString());
    if (!falhou && r.alterouBaseLocal)
        interacao.informa(QStringLiteral("Limite alterado com sucesso em todas as empresas!"));
    // Set also after failures, which the user has been told of by now; the earlier returns do not
    // reach it.
    r.fecha = true;
    return r;
}

} // namespace tavil::shared
