#pragma once

// "Clonar NFCe" / "Clonar SAT" and "Clonar todas ... Pendentes" of the issued-sales window: a pending
// document that cannot be sent as it stands is copied into a new, never-processed sale with a new key and a
// new number, taken as a new sale takes it (the series row locked and consumed in the clone's transaction).
// The copy gets the header, the consumer's record, the items with their lots, serials and stock-location
// links (the locations' stock taken again), the register link of the sale screen's register, the server's
// date as emission date and status 'E'. Each clone is one transaction.

#include <QString>
#include <QStringList>

#include "pos/documents/actions/envio_documento.h"
#include "pos/sale_data/copia_venda.h"

namespace tavil::pos {

// The row to clone: its key, model, status and number as the list shows them.
struct TDocumentoClonar
{
    int idNFVenda = 0;
    QString modelo;
    QString status;
    QString numero;
};

// Clones one document; returns the new sale's key, or 0 when nothing was committed: a voided or denied
// document is refused with its information; any failure rolls the clone back, writes an audit row (type 2,
// the error's text) and shows "A NFCe 123 não foi clonada.\r\nUm registro de auditoria foi gravado.".
int ClonaDocumento(const TDocumentoClonar &doc, TContextoAcoes &ctx);

// "Clonar ..." of the current row: a closed register is refused, the question asked, the day's stock
// registers brought up to date (primeiroDocumentoDoDia), then the clone and its success message. True when
// the copy was committed.
bool ClonaDocumentoAtual(const TDocumentoClonar &doc, TContextoAcoes &ctx);

// "Clonar todas as NFCes Pendentes" / "Clonar todos os SATs Pendentes": every pending row of `linhas` of the
// current row's model, after the closed-register check and one question, under the wait popup "Clonando
// NFCes Pendentes. Por favor, aguarde..." (ctx.aguarde); each clone stands alone (a failure rolls back that
// one only and the run goes on). `filtroPermitido` false (the list does not show pending
// rows) is refused with `recusaFiltro`. Returns how many were cloned.
int ClonaTodosPendentes(const QString &modelo, const std::vector<TDocumentoClonar> &linhas,
                        TContextoAcoes &ctx, bool filtroPermitido = true, const QString &recusaFiltro = QString());

} // namespace tavil::pos
