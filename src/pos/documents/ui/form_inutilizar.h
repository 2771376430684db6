#pragma once

#include <functional>
#include <memory>

#include "pos/documents/actions/inutilizacao_faixa.h"
#include "shared/routines/ui/padrao_cfe.h"

class QLabel;
class QLineEdit;

namespace tavil::platform::db {
class Connection;
}

namespace tavil::pos {

class TNFCe;

// "Inutilizar": voids a range of NFC-e numbers of a series at the authority, one at a time, and lists the
// numbers that were not voided (the dialog then stays open). Enter moves to the next field, Esc leaves;
// leaving "Número Inicial:" fills an empty "Número Final:". In homologation the series is "99".
class TFormInutilizar : public shared::TFormPadraoCFe
{
public:
    explicit TFormInutilizar(platform::db::Connection &conexao, QWidget *parent = nullptr);

    // Set by the opener before showing.
    QString sNumero;
    QString sSerie;
    // The NFC-e object of the run (default: one on the connection); tests point it at the stand-in.
    std::function<std::unique_ptr<TNFCe>()> criaNFCe;
    // Called with the sale of each voided number.
    std::function<void(int idNFVenda)> aposInutilizar;
    // The last run's result.
    TResultadoInutilizacao Resultado;

    void bbtProcClick();
    void MostraProgressoInutilizacao(int i, int n);

    QLineEdit *EditNumNfe = nullptr, *edtNumFinal = nullptr, *EditSerNfe = nullptr, *EditModNfe = nullptr,
              *EditJustificativa = nullptr;
    QLabel *labelAguarde = nullptr;
    QPushButton *bbtProc = nullptr;

protected:
    void showEvent(QShowEvent *evento) override;
    void keyPressEvent(QKeyEvent *evento) override;
    bool eventFilter(QObject *objeto, QEvent *evento) override;

private:
    QString ambiente() const;
    platform::db::Connection &m_conexao;
};

} // namespace tavil::pos
