#pragma once

#include <optional>
#include <vector>

#include <QString>
#include <QVariantMap>

#include "backoffice/registrations/suppliers/supplier_record.h"
#include "platform/core/message_hook.h"

namespace tavil::platform::db {
class Connection;
}

// The supplier's product parametrisation without widgets: the dialog's save of one row (a product and the
// supplier's code, with its tax defaults), the deletion (soft while the table is shared between companies),
// the mass change of one column over the marked rows and the grid's search. Each of them writes at once,
// outside the supplier's save.
namespace tavil::backoffice {

// The outcome of one of these writes: the message to show and its kind; `ok` false stops the dialog.
struct TResultadoCodigo
{
    bool ok = false;
    QString mensagem;
    platform::MessageKind tipo = platform::MessageKind::Information;
    QString foco; // control to focus after a refusal
};

// The dialog's row: the supplier, the product identifier chosen, the code typed and, for a change, the row's
// code as loaded (empty for a new row); taxes by column (CST, CSOSN, CST_COFINS, CST_PIS, UNI_MEDIDA,
// CFOP as text; COFINS, PIS, ALIQ_ICMS, MVA as numbers or empty).
struct TLinhaCodigoFornecedor
{
    int idFornec = 0;
    int idIdentificador = 0;
    QString codigo;
    QString codigoAnterior; // empty: a new row
    QVariantMap tributos;
};

// Whether the supplier already has a row for that product with that code.
bool CodigoFornecedorExiste(platform::db::Connection &conexao, int idFornec, int idIdentificador,
                            const QString &codigo);

// The taxes of the supplier's row for that product and code, by column (as TLinhaCodigoFornecedor keeps
// them, rates as numbers); nothing when there is no such row.
std::optional<QVariantMap> LeCodigoFornecedor(platform::db::Connection &conexao, int idFornec,
                                              int idIdentificador, const QString &codigo);

// "OK" of the parametrisation dialog: checks, refuses the same product and code twice, then inserts or
// updates the row in a transaction of its own (IPI and CST IPI are left as they are).
TResultadoCodigo GravaCodigoFornecedor(platform::db::Connection &conexao,
                                       const TLinhaCodigoFornecedor &linha);

// "Excluir" of the page: with `compartilhado` the row is kept with STATUS "I" and its code replaced by
// "<ID_EST_FORNEC>-Inactive", otherwise deleted.
TResultadoCodigo ExcluiCodigoFornecedor(platform::db::Connection &conexao, int idEstFornec,
                                        bool compartilhado);

// The fields of the mass change: caption and column.
struct TCampoAlteracaoMassa
{
    QString rotulo;
    QString coluna;
    enum Tipo { Lista, Percentual, ListaCST } tipo;
};
const std::vector<TCampoAlteracaoMassa> &CamposAlteracaoMassa();

// "Gravar" of the mass change: `campo` is a caption of CamposAlteracaoMassa (empty: none chosen), `valor`
// the value chosen or typed ("12,5" for a percent). Every marked row of `codigos` is changed and committed
// on its own, in order; a failing row stops the change, the rows written before it keep the new value, and
// the rows in memory take the new value as they are written.
TResultadoCodigo AplicaAlteracaoEmMassa(platform::db::Connection &conexao, int idFornec,
                                        std::vector<TCodigoFornecedor> &codigos, const QString &campo,
                                        const QString &valor);

// The grid's search: from the row after `ultimoAchado` (or the first row when that was the last), the first
// row whose identifier, description or code contains the text (case-insensitive); nothing at the end.
std::optional<size_t> ProcuraCodigo(const std::vector<TCodigoFornecedor> &codigos, const QString &texto,
                                    std::optional<size_t> atual, std::optional<size_t> ultimoAchado);

} // namespace tavil::backoffice
