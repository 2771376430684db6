#pragma once

#include <QDate>
#include <QString>

#include "backoffice/registrations/tax/estados.h"
#include "platform/core/message_hook.h"

// The import declaration (DI/DSI/DA) of a purchase item (TB_NFC_ITEM_IMPORTACAO): its checks before the
// dialog's OK.
namespace tavil::backoffice {

struct DeclaracaoImportacao
{
    int idNfcItem = 0;
    QString numDecl;
    QDate dtRegDecl;
    QString locDesemb;
    QString ufDesemb;
    QDate dtDesemb;
    QString codExportador;
    QString numAdicao;
    QString seqAdicao;
    QString codFabEst;
    ValorOpcional vlrDesItem, vlrBcIImpI, vlrDesPad, vlrImpImp, vlrImpIof, vAfrmm;
    int idViaTransp = 0;  // 0: none chosen
    QString tpIntermedio; // "1", "2" or "3"
    QString cnpj;
    QString ufTerceiro;
    QString nDraw;
    QString nre;
    QString chNFe;
    ValorOpcional qExport;
};

// The choices of the intermediation combo and the code stored for one of them (the text before "=").
const QStringList &FormasIntermediacao();
QString CodigoIntermediacao(const QString &item);

// A refusal: the message, its kind and the control at fault (the column name).
struct RecusaDeclaracao
{
    QString mensagem;
    platform::MessageKind tipo = platform::MessageKind::Information;
    QString campo;
    bool recusada() const { return !mensagem.isEmpty(); }
};

// The first failing check of the dialog's OK, in the dialog's order; none when the declaration may be kept.
RecusaDeclaracao ValidaDeclaracaoImportacao(const DeclaracaoImportacao &declaracao);

// The import tax as it is kept: rounded to two decimals.
ValorOpcional ArredondaImpostoImportacao(const ValorOpcional &valor);

} // namespace tavil::backoffice
