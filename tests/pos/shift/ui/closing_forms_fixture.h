/*
 * Gives the form tests one QApplication and one database connection, with short helpers that run
 * SQL, build stored password values and insert employees. app() has to run before a widget is
 * created. The SQL helpers go through the shared connection, so rows left by one test are there
 * for the next unless it clears them. quandoModal has to be called before the step that opens a
 * dialog, because that step returns only when the dialog closes.
 */
#pragma once

// The point-of-sale forms' tests: the application, the test database, employees with salted or legacy
// passwords, and the driving of modal dialogs.

#include <functional>

#include <QApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QTimer>
#include <QWidget>

#include "platform/core/cp1252.h"
#include "platform/db/query.h"
#include "shared/routines/security/password_hash.h"
#include "shared/routines/security/user_passwords.h"
#include "support/test_database.h"

namespace formas_caixa {

// Built on the first call and kept until the process ends. QApplication holds references to argc
// and argv, so these are static too.
inline QApplication &app()
{
    static int argc = 1;
    static char nome[] = "test_pos_shift_forms";
    static char *argv[] = {nome, nullptr};
    static auto *a = new QApplication(argc, argv);
    return *a;
}

inline tavil::platform::db::Connection &conexao()
{
    return tavil::test::TestDatabase::instance().connection();
}

// Values are bound by position to the parameter names in the order the query reports them; values
// beyond the last name are ignored.
inline void executa(const QString &sql, const QStringList &valores = {})
{
    tavil::platform::db::Query q(conexao(), sql);
    const QStringList nomes = q.paramNames();
    for (int i = 0; i < valores.size() && i < nomes.size(); ++i)
        q.param(nomes[i]).setString(valores[i]);
    q.execute();
}

// Returns the first column of the first row, trimmed, or an empty string when there is no row.
inline QString coluna(const QString &sql)
{
    tavil::platform::db::Query q(conexao(), sql);
    q.open();
    return q.eof() ? QString() : q.field(0).asString().trimmed();
}

inline QString salgada(const QString &nome, const QString &senha)
{
    return tavil::shared::GeraHashSenha(tavil::shared::TextoSenhaUsuario(nome, senha), 1000);
}

// Name and password are joined and upper-cased before hashing, so "BRUNO" with "velha" hashes
// "BRUNOVELHA" and the case typed is lost. maiusculas changes only the hex digits.
inline QString md5Legado(const QString &nome, const QString &senha, bool maiusculas)
{
    const QByteArray hex =
        QCryptographicHash::hash(tavil::platform::toCp1252((nome + senha).toUpper()), QCryptographicHash::Md5)
            .toHex();
    return QString::fromLatin1(maiusculas ? hex.toUpper() : hex);
}

// An employee with the password value and the roles given.
inline void funcionario(int id, const QString &nome, const QString &status, const QString &senha,
                        std::initializer_list<int> papeis)
{
    executa(QStringLiteral("insert into TB_FUNCIONARIO (ID_FUNCIONARIO, NOME, STATUS, SENHA, IP) values (%1, "
                           ":N, :S, :P, 'x')")
                .arg(id),
            {nome, status, senha});
    for (int papel : papeis)
        executa(QStringLiteral("insert into TB_FUNC_PAPEL (ID_FUNCIONARIO, ID_PAPEL) values (%1, %2)")
                    .arg(id)
                    .arg(papel));
}

// Runs `acao` on the modal dialog once it is shown.
inline void quandoModal(std::function<void(QWidget *)> acao)
{
    auto *timer = new QTimer;
    timer->setInterval(10);
    QObject::connect(timer, &QTimer::timeout, [timer, acao] {
        QWidget *modal = QApplication::activeModalWidget();
        if (!modal || !modal->isVisible())
            return;
        // Stopped before the action, which may run an event loop of its own where another tick
        // would start it twice.
        timer->stop();
        timer->deleteLater();
        acao(modal);
    });
    timer->start();
}

inline void salvaTela(QWidget *janela, const QString &nome)
{
    QDir().mkpath(QStringLiteral("screenshots"));
    janela->grab().save(QStringLiteral("screenshots/%1.png").arg(nome));
}

} // namespace formas_caixa
