/*
 * Plays the service from state that the tests set beforehand: forced answers, a script of
 * statuses, a one-time refusal and the current token. The constructor registers atende() as the
 * handler of m_servidor, and the setters change what it answers next. One mutex guards that state,
 * so a test may call a setter while a request is being answered.
 */
#include "standins/troco_simples_standin.h"

#include <QFile>
#include <QUrlQuery>

namespace tavil::test {

TrocoSimplesStandIn::TrocoSimplesStandIn()
{
    // The handler holds a bare this; the mutex member makes the class neither copyable nor
    // movable, so the pointer can't come to refer to another object.
    m_servidor.setHandler([this](const ReceivedRequest &r) { return atende(r); });
}

std::vector<ReceivedRequest> TrocoSimplesStandIn::requests(const QByteArray &caminho) const
{
    std::vector<ReceivedRequest> v;
    for (const auto &r : m_servidor.requests())
        if (r.path == caminho)
            v.push_back(r);
    return v;
}

void TrocoSimplesStandIn::configura(const QString &pasta) const
{
    QFile f(pasta + QStringLiteral("/tavil.ini"));
    // Appending keeps the settings already in the file, and the leading newline keeps the section
    // header off an unfinished last line.
    f.open(QIODevice::WriteOnly | QIODevice::Append);
    f.write("\n[TROCO_SIMPLES]\nENDERECO=" + baseUrl().toUtf8() +
            "\nCA_BUNDLE=" + m_servidor.caBundle().toUtf8() + "\n");
}

void TrocoSimplesStandIn::empresas(const QByteArray &lista)
{
    std::lock_guard lock(m_mutex);
    m_empresas = lista;
}

void TrocoSimplesStandIn::estados(const std::deque<QString> &estados)
{
    std::lock_guard lock(m_mutex);
    m_estados = estados;
}

void TrocoSimplesStandIn::recusaUmaVez()
{
    std::lock_guard lock(m_mutex);
    m_recusa = true;
}

void TrocoSimplesStandIn::forca(const QByteArray &prefixo, std::optional<Answer> resposta)
{
    std::lock_guard lock(m_mutex);
    if (resposta)
        m_forcadas[prefixo] = *resposta;
    else
        m_forcadas.erase(prefixo);
}

void TrocoSimplesStandIn::invalidaToken()
{
    std::lock_guard lock(m_mutex);
    // Issued tokens start with "ts-", so none equals this one: calls get 401 until the next login
    // replaces it.
    m_token = QStringLiteral("outro");
}

TrocoSimplesStandIn::Answer TrocoSimplesStandIn::atende(const ReceivedRequest &r)
{
    std::lock_guard lock(m_mutex);
    // Checked before the token, so a forced answer needs no login and uses up neither the status
    // script nor the refusal. The map is sorted, so of "/api" and "/api/token" the shorter prefix
    // wins.
    for (const auto &[prefixo, resposta] : m_forcadas)
        if (r.path.startsWith(prefixo))
            return resposta;
    if (r.path == "/api/token" && r.method == "POST") {
        const QUrlQuery campos(QString::fromUtf8(r.body));
        if (campos.queryItemValue(QStringLiteral("grant_type")) != QLatin1String("password") ||
            campos.queryItemValue(QStringLiteral("username"), QUrl::FullyDecoded) !=
                QLatin1String("loja@exemplo.com") ||
            campos.queryItemValue(QStringLiteral("password"), QUrl::FullyDecoded) != QLatin1String("s3nha&1"))
            return {
                400,
                "{\"error\":\"invalid_grant\",\"error_description\":\"O login ou senha está incorreto.\"}"};
        // The counter makes each login's token new: after "ts-2" is issued, "ts-1" is refused.
        m_token = QStringLiteral("ts-%1").arg(++m_emitidos);
        return {200, "{\"access_token\":\"" + m_token.toUtf8() + "\",\"token_type\":\"bearer\"}"};
    }
    // Without the empty test, a bare "Bearer " would match before the first login.
    if (m_token.isEmpty() || r.header("Authorization") != "Bearer " + m_token.toUtf8())
        return {401, "{\"message\":\"Authorization has been denied for this request.\"}"};
    if (r.path == "/api/user/enterprises")
        return {200, m_empresas};
    if ((r.path.startsWith("/api/v3/debtscollection/") || r.path.endsWith("/delivery")) &&
        r.method == "POST") {
        if (m_recusa) {
            // Cleared on use, while m_token stays, so a retry succeeds with the same token or a
            // new one.
            m_recusa = false;
            return {401, "{\"message\":\"expired\"}"};
        }
        if (r.path.endsWith("/delivery"))
            return {200, "{\"success\":true,\"message\":\"ok\"}"};
        return {200, "{\"success\":true,\"result\":{\"paymentRequestId\":77}}"};
    }
    if (r.path.startsWith("/api/v2/debtscollection/status/")) {
        QString estado = QStringLiteral("pendente");
        // Each query uses up one entry: a script of two statuses answers both in order, then
        // "pendente" from the third query on.
        if (!m_estados.empty()) {
            estado = m_estados.front();
            m_estados.pop_front();
        }
        return {200, "{\"success\":true,\"result\":{\"status\":\"" + estado.toUtf8() + "\"}}"};
    }
    return {404, "{\"message\":\"not found\"}"};
}

} // namespace tavil::test
