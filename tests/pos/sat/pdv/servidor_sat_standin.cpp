/*
 * Answers the REST calls of a server that shares its SAT device, doing the issuing and cancelling
 * with TSat itself. One handler takes the requests: the mode can replace the reply before the path
 * is read, otherwise the fourth path segment picks the method. Issue and cancel work on their own
 * database connection, and the TSat result or the ESat exception becomes a result array of text
 * and success flag.
 */
#include "servidor_sat_standin.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include "platform/db/connection.h"
#include "pos/sat/pdv/tsat.h"
#include "support/test_database.h"

namespace tavil::pos::sat::testes {

namespace {

test::HttpsStandIn::Answer resposta(const QJsonArray &resultado)
{
    test::HttpsStandIn::Answer a;
    a.body = QJsonDocument(QJsonObject{{QStringLiteral("result"), resultado}}).toJson(QJsonDocument::Compact);
    return a;
}

} // namespace

ServidorSatStandin::ServidorSatStandin()
{
    m_http.setHandler([this](const test::ReceivedRequest &r) {
        if (modo == Modo::Lixo) {
            test::HttpsStandIn::Answer a;
            a.body = "<html>não é JSON";
            a.contentType = "text/html";
            return a;
        }
        if (modo == Modo::Enorme) {
            test::HttpsStandIn::Answer a;
            // 5 * 1024 * 1024 gives 5,242,880 filler bytes inside well-formed JSON, so size alone
            // sets this reply apart.
            a.body = "{\"result\":[\"" + QByteArray(5 * 1024 * 1024, 'x') + "\",true]}";
            return a;
        }
        const QStringList partes = QString::fromUtf8(r.path).split(QLatin1Char('/'), Qt::SkipEmptyParts);
        // datasnap / rest / TMetodosServidor / <method> / <arguments>
        const QString metodo = partes.value(3);
        if (metodo == QLatin1String("TesteConexao"))
            return resposta({QString(), true});
        if (metodo == QLatin1String("Sat_ServerGroupVersion"))
            return resposta({versao.load()});
        if (metodo == QLatin1String("Sat_EnviaCFe") || metodo == QLatin1String("Sat_CancelaCFe")) {
            // A missing segment reads as an empty string and toInt() turns it into 0, so a short
            // path gives id 0 instead of failing here.
            const int id = partes.value(4).toInt();
            auto conexao = test::TestDatabase::instance().connect();
            TSat sat(partes.value(5).toInt(), conexao.get());
            sat.bSatLocal = false;
            bool ok = false;
            QString texto;
            try {
                ok = metodo == QLatin1String("Sat_EnviaCFe") ? sat.EnviarVenda(id, platform::Currency())
                                                             : sat.CancelarVenda(id);
                texto = sat.MensagemSat;
            } catch (const ESat &e) {
                texto = e.mensagem();
            }
            // Only a success without a message gets a default text; a failure keeps whatever text
            // it has, even an empty one.
            if (ok && texto.isEmpty())
                texto = metodo == QLatin1String("Sat_EnviaCFe")
                            ? QStringLiteral("CFe SAT emitido com sucesso.")
                            : QStringLiteral("CFe SAT cancelado com sucesso.");
            return resposta({texto, ok});
        }
        test::HttpsStandIn::Answer a;
        a.status = 404;
        a.body = "{\"error\":\"método desconhecido\"}";
        return a;
    });
}

} // namespace tavil::pos::sat::testes
