// A stand-in for Fiscor's manifestation mode, started by the tests of the available-documents list: it
// writes its own path and arguments to TAVIL_FISCOR_FALSO_REGISTRO, marks the key in
// TAVIL_FISCOR_FALSO_CHAVE to be imported now in the database TAVIL_FISCOR_FALSO_BANCO (as the user's
// choice in Fiscor does) and ends with the exit code in TAVIL_FISCOR_FALSO_SAIDA.
#include <QCoreApplication>
#include <QFile>
#include <QStringList>

#include "platform/db/connection.h"
#include "platform/db/query.h"
#include "platform/db/transaction.h"

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QFile registro(qEnvironmentVariable("TAVIL_FISCOR_FALSO_REGISTRO"));
    if (registro.open(QIODevice::Append)) {
        QStringList linha{QCoreApplication::applicationFilePath()};
        linha << QCoreApplication::arguments().mid(1);
        registro.write((linha.join(QLatin1Char('|')) + QLatin1Char('\n')).toUtf8());
        registro.close();
    }
    const QString banco = qEnvironmentVariable("TAVIL_FISCOR_FALSO_BANCO");
    const QString chave = qEnvironmentVariable("TAVIL_FISCOR_FALSO_CHAVE");
    if (!banco.isEmpty() && !chave.isEmpty()) {
        try {
            tavil::platform::db::ConnectionParams p;
            p.database = banco;
            tavil::platform::db::Connection conexao(p);
            conexao.open();
            tavil::platform::db::Transaction t(conexao);
            tavil::platform::db::Query u(
                conexao, QStringLiteral("update TB_NFE_MDE set IMPORTAR_AGORA = 1 where ID_NFE = :CHAVE"),
                &t);
            u.param(QStringLiteral("CHAVE")).setString(chave);
            u.execute();
            t.commit();
        } catch (const std::exception &) {
            return 3;
        }
    }
    return qEnvironmentVariableIntValue("TAVIL_FISCOR_FALSO_SAIDA");
}
