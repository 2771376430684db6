#pragma once

#include <memory>

#include "backoffice/registrations/tax/declaracao_importacao.h"
#include "platform/dataset/client_dataset.h"
#include "shared/routines/ui/padrao_form_geral.h"

class QComboBox;
class QPushButton;

namespace tavil::platform::dataset {
class Provider;
class DataSource;
} // namespace tavil::platform::dataset
namespace tavil::platform::ui {
class DBEdit;
class DBLookupComboBox;
} // namespace tavil::platform::ui

namespace tavil::backoffice {

// "Declaração de Importação / Exportação": the import declaration of one purchase item, a row of the base's
// CDSALTERACAO (TB_NFC_ITEM_IMPORTACAO columns, ID_NFCITEM holding the item's number). The purchase form
// loads the rows, positions or appends the item's row and runs the dialog; it writes the rows back with the
// purchase. A new row abandoned with "Cancelar" is removed.
class TFDeclaracaoImportacao : public shared::TFPadraoFormGeral
{
    Q_OBJECT
public:
    explicit TFDeclaracaoImportacao(QWidget *parent = nullptr, platform::db::Connection *conexao = nullptr);
    ~TFDeclaracaoImportacao() override;

    platform::ui::DBEdit *DBEditNUM_DECL, *DBEditDT_REGDECL, *DBEditLOC_DESEMB, *DBEditDT_DESEMB,
        *DBEditCOD_EXPORTADOR, *DBEditNUM_ADICAO, *DBEditSEQ_ADICAO, *DBEditCOD_FABEST, *DBEditVLR_DESITEM,
        *DBEditVLR_BCIIMPI, *DBEditVLR_DESPAD, *DBEditVLR_IMPIMP, *DBEditVLR_IMPIOF, *DBEditVAFRMM,
        *DBEditCNPJ, *DBEditNDRAW, *DBEditNRE, *DBEditCHNFE, *DBEditQEXPORT;
    QComboBox *cbUF_DESEMB, *cbTPINTERMEDIO, *cbUF_TERCEIRO;
    platform::ui::DBLookupComboBox *dblVIA_TRANSP;
    QPushButton *btnExcluir;

    // New rows: ID_NFCITEM 0 and both dates the server's date. The opener calls it after append().
    void CDSALTERACAOAfterInsert();
    void FormShow() override;
    void btngravarClick() override;
    void btnExcluirClick();
    bool FormCloseQuery() override;
    void DSALTERACAODataChange();

    // The row of CDSALTERACAO as a declaration.
    DeclaracaoImportacao DeclaracaoAtual() const;

private:
    platform::dataset::ClientDataSet m_vias;
    std::unique_ptr<platform::dataset::Provider> m_provedorVias;
    platform::dataset::DataSource *m_dsVias;
    QWidget *controle(const QString &campo) const;
};

} // namespace tavil::backoffice
