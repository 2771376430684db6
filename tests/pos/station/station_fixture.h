/*
 * Redirects the local data folder once per process, writes rows through the shared connection and
 * handles the ini files as raw bytes. A test calls PastaLocalTeste::pasta() before code that uses
 * the local paths, then limpa() to drop what earlier tests wrote. The tables are not emptied here:
 * the tests do that themselves.
 */
#pragma once

// The station tests' surroundings: this user's local folder in a temporary folder (XDG_DATA_HOME), the
// test database's company and parameters, and small writers.

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "platform/db/query.h"
#include "shared/routines/business/parameter_rows.h"
#include "shared/routines/system/local_paths.h"
#include "support/test_database.h"

namespace estacao_teste {

namespace db = tavil::platform::db;

inline db::Connection &conexao()
{
    return tavil::test::TestDatabase::instance().connection();
}

// Values are matched by position to the parameter names the query reports, and surplus ones are
// ignored. A null QVariant is bound as SQL NULL, anything else as text.
inline void executa(const QString &sql, const QVariantList &valores = {})
{
    db::Query q(conexao(), sql);
    const QStringList nomes = q.paramNames();
    for (int i = 0; i < valores.size() && i < nomes.size(); ++i) {
        if (valores[i].isNull())
            q.param(nomes[i]).setNull();
        else
            q.param(nomes[i]).setString(valores[i].toString());
    }
    q.execute();
}

inline void parametro(const QString &chave, const QString &valor)
{
    // ASSERT leaves only this helper on failure; the calling test records the failure and carries
    // on.
    ASSERT_FALSE(tavil::shared::GravaParametro(conexao(), chave, valor, QString()));
}

// The per-user local folder of the binary, set once.
class PastaLocalTeste
{
public:
    static QString pasta()
    {
        // Built on the first call and kept until the process ends, so the temporary folder
        // outlives the individual tests.
        static PastaLocalTeste p;
        return tavil::shared::PastaLocal;
    }
    // Removes the station files written by a test.
    static void limpa()
    {
        QDir d(pasta());
        // Folders are matched too, since a test may put one where a station file should be.
        for (const QString &nome : d.entryList({QStringLiteral("tavilcfe*")}, QDir::Files | QDir::Dirs))
            QFileInfo(d.filePath(nome)).isDir() ? (void)QDir(d.filePath(nome)).removeRecursively()
                                                : (void)d.remove(nome);
    }

private:
    PastaLocalTeste()
    {
        // The variable must be set before the paths are worked out, or they would point to the
        // user's real folder. m_dir is already constructed here, although it is declared further
        // down.
        qputenv("XDG_DATA_HOME", QFile::encodeName(m_dir.filePath(QStringLiteral("dados"))));
        tavil::shared::DefineCaminhosLocais();
    }
    QTemporaryDir m_dir;
};

// The company row (TB_EMITENTE 1) of the state given, with its city.
inline void empresaTeste(const QString &uf, const QString &cnpj)
{
    // The company row has no state column; the state comes through its city. The city row may
    // remain from an earlier call, so it is updated in place.
    executa(QStringLiteral("update or insert into TB_CIDADE_SIS (ID_CIDADE, NOME, SIGLA_UF) "
                           "values (:ID, :NOME, :UF)"),
            {4205407, QStringLiteral("CIDADE ") + uf, uf});
    // The company number is fixed at 1 and this is a plain insert, so TB_EMITENTE is emptied
    // before another call.
    executa(QStringLiteral("insert into TB_EMITENTE (ID_EMITENTE, CNPJ, NOME, NOME_FANTA, INSC_ESTAD, "
                           "INSC_MUNIC, END_TIPO, END_LOGRAD, END_NUMERO, END_COMPLE, END_BAIRRO, END_CEP, "
                           "ID_CIDADE, DDD_COMER, FONE_COMER, CNAE, SIMPLES) values (1, :CNPJ, "
                           "'LOJA MODELO LTDA', 'LOJA MODELO', '255555555', '9876', 'RUA', 'DAS FLORES', "
                           "'120', 'SALA 2', 'CENTRO', '88010-000', 4205407, '48', '32221111', "
                           "'4712100', 'S')"),
            {cnpj});
}

inline void escreve(const QString &arquivo, const QByteArray &conteudo)
{
    QFile f(arquivo);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(conteudo);
}

inline QByteArray le(const QString &arquivo)
{
    QFile f(arquivo);
    // A file that can't be opened reads the same as an empty one; use QFile::exists to tell them
    // apart.
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

} // namespace estacao_teste
