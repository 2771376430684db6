#pragma once

#include <optional>
#include <vector>

#include <QDialog>

#include "backoffice/labels/label_sources.h"

class QTableWidget;
class QPushButton;

namespace tavil::platform::db {
class Connection;
}

// "Lotes": how many labels to print for each lot of one lot-controlled product.
namespace tavil::backoffice::labels {

class TFormLotesGeral : public QDialog
{
    Q_OBJECT
public:
    explicit TFormLotesGeral(QWidget *parent, platform::db::Connection &conexao);

    int idIdentificador = 0;
    void setNomeColunaQtd(const QString &nome);

    // Shows the lots; Rejected at once (after its message) for no product or a product without lots.
    int exec() override;
    // Every lot with its typed quantity after OK; nothing when closed without OK.
    const std::optional<std::vector<TLoteProduto>> &cdsDadosConsultados() const { return m_resposta; }

    QTableWidget *dbgLote;
    QPushButton *btnOK;

private:
    void qtdAlterada(int linha, int coluna);
    platform::db::Connection &m_conexao;
    std::vector<TLoteProduto> m_lotes;
    std::optional<std::vector<TLoteProduto>> m_resposta;
    bool m_preenchendo = false;
};

} // namespace tavil::backoffice::labels
