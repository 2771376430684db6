#pragma once

#include <functional>

#include <QDate>
#include <QDialog>

#include "backoffice/reports/registrations/content_declaration.h"

class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QTableWidget;

namespace tavil::platform::db {
class Connection;
}
namespace tavil::platform::report {
class PreparedReport;
}

namespace tavil::backoffice {

// "Declaração de Conteúdo": the declaration of one recorded sale, loaded when the window is made (a database
// error reaches the caller and the window is not shown), every field correctable on screen, printed on A4.
// Nothing is written to the database.
class TfmDeclaracaoConteudo : public QDialog
{
    Q_OBJECT
public:
    TfmDeclaracaoConteudo(platform::db::Connection &conexao, int idNfvenda, QWidget *parent = nullptr,
                          const QDate &hoje = QDate::currentDate());

    // The declaration as the screen holds it.
    const TDeclaracaoConteudo &declaracao();

    // Sender and recipient: NOME, ENDERECO1, ENDERECO2, CIDADE, UF, CEP, CNPJ in this order.
    QLineEdit *edtRemetente[7];
    QLineEdit *edtDestinatario[7];
    // ITEM, CONTEÚDO, QUANT., VALOR; the item number is not edited.
    QTableWidget *grdItens;
    QLabel *lblTotalQuantidade, *lblTotalValor;
    QLineEdit *edtPesoTotal, *edtCidade, *edtDia, *edtMes, *edtAno, *edtObservacao;
    QPlainTextEdit *memoDeclaracao;
    QPushButton *btnImprimir, *btnCancelar;

    // "Imprimir": the report of the screen's declaration, through the print dialog.
    void btnImprimirClick();
    // Where the prepared report goes (default: the print dialog); replaceable by tests.
    std::function<void(const platform::report::PreparedReport &)> imprime;

private:
    void mostraItens();
    void leItens();
    void leTela();
    void atualizaTotais();

    TDeclaracaoConteudo m_dados;
    bool m_mostrando = false;
};

// The sale browse's "Declaração de Conteúdo" for the current sale: refused with "Não encontramos registros
// para declaração de conteúdo." without a sale id; otherwise the window, modal.
void AbreDeclaracaoConteudo(platform::db::Connection &conexao, int idNfvenda, QWidget *parent);

} // namespace tavil::backoffice
