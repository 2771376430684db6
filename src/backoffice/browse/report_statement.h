#pragma once

#include <mutex>
#include <optional>

#include <QString>

#include "platform/db/connection.h"
#include "shared/routines/browse/grid_filters.h"

namespace tavil::backoffice {

// The report generator's statement as the browse window may wrap it: one SELECT or WITH statement (a
// final ";" allowed), nothing after it, and no call that changes the database's state even inside a
// read-only transaction (GEN_ID, NEXT VALUE FOR, RDB$SET_CONTEXT). Comments and texts in quotes are
// skipped when looking. Returns the statement without the final ";", or an empty text when it is
// refused.
QString ComandoRelatorioPermitido(const QString &sql);

// The same, raising DbError "Comando do relatório não permitido: use uma única consulta (SELECT)." when
// refused.
QString ComandoRelatorioPermitidoOuErro(const QString &sql);

// Why a report's statement did not run.
enum class TFalhaRelatorio {
    Escrita,   // it is not one plain SELECT, or it tried to write
    Sintaxe,   // the server refused it (the server's text follows)
    Cancelada, // "Cancelar" stopped it
    Protegido, // it reads what the reports' attachment may not (a stored secret)
};

struct ERelatorioRecusado
{
    TFalhaRelatorio falha;
    QString mensagem; // the text shown to the user
};

inline const QString kMensagemRelatorioEscrita = QStringLiteral(
    "Não é posível fazer alterações nas tabelas. Insert, Update ou Delete não são permitidos.");
inline const QString kMensagemRelatorioSintaxe =
    QStringLiteral("Existe um erro de sintaxe. Verifique seu SQL e grave novamente. ");
inline const QString kMensagemRelatorioCancelado = QStringLiteral("Geração do relatório cancelada.");
inline const QString kMensagemRelatorioProtegido = QStringLiteral(
    "O relatório lê dados protegidos (senhas, chaves e tokens gravados), que os relatórios não "
    "podem ler. ");

// The one guarded run of a user's report statement: the text check above, then the server's — the
// statement is prepared and runs only when the server calls it a plain SELECT — inside a read-only
// read-committed transaction of an attachment of its own (opened from the given parameters), with the
// date parameters bound by name (":dt_ini" is the parameter "dt_ini"), never pasted into the text. Every
// row is read. Cancela, from any thread, stops the run. Given the reports' attachment
// (shared/routines/db/report_connection.h), a statement that reads a stored secret is refused as Protegido,
// one that would write as Escrita.
class TExecucaoRelatorio
{
public:
    explicit TExecucaoRelatorio(platform::db::ConnectionParams parametros);

    // The number of rows read; raises ERelatorioRecusado.
    int Executa(const QString &sql, const shared::ParametrosFiltro &datas = {});
    void Cancela();
    bool Cancelada() const;

private:
    platform::db::ConnectionParams m_parametros;
    mutable std::mutex m_trava;
    platform::db::Connection *m_conexao = nullptr; // while a run has it open
    bool m_cancelada = false;
};

// The report handed from the generator's window to the browse window of module 48 that opens next.
struct TRelatorioGerador
{
    QString SQL;                         // the statement as stored (date tokens as parameters)
    shared::ParametrosFiltro Parametros; // the dates, by parameter name
    QString Nome;                        // the report's name (the CSV file's name)
};
void EntregaRelatorioGerador(TRelatorioGerador relatorio);
bool RelatorioGeradorPendente();
// Taken once: a second call gives nothing.
std::optional<TRelatorioGerador> RetiraRelatorioGerador();

} // namespace tavil::backoffice
