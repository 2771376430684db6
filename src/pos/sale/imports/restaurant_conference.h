#pragma once

#include <QString>

#include "pos/sale/imports/conference_report.h"

namespace tavil::platform::db {
class Connection;
}

// The conference printout of a table, tab or delivery order read from the database and printed on the
// station's roll printer; its content and layout are those of conference_data.h and conference_report.h.
namespace tavil::pos {

// The conference of pre-sale `idPreVenda` as the window shows it (`descCartao` the tile number): the emitter,
// the document's totals (fee, cover, advance, the value per occupant of a table), the quick registration's
// delivery block and the iFood payments; `agrupar` equal items (description, unit, state) as one line;
// `cancelados` the cancelled items too.
TConferencia CarregaConferencia(platform::db::Connection &conexao, int idPreVenda, const QString &descCartao,
                                bool agrupar, bool cancelados);

// Imprime_Conferencia: the station's printer settings (IMPRESSORA, MINIIMPRESSORA58MM, MARGEMESQUERDA of
// `arquivoEstacao`), FONTE_IMPRESSAO_CONFERENCIA, BRASK_IMP_CANCEL_CONF; one job on the station's queue,
// no dialog; the delivery block with BRASK_ENDERECO_CONFERENCIA "S"; cancelled lines not in red on an
// Elgin i9. Printer faults are shown as information.
void ImprimeConferencia(platform::db::Connection &conexao, int idPreVenda, const QString &descCartao, bool agrupar,
                        const QString &arquivoEstacao);

} // namespace tavil::pos
