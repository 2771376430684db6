#pragma once

#include <optional>
#include <vector>

#include <QDialog>

#include "backoffice/registrations/products/location_operations.h"
#include "backoffice/registrations/products/product_photos.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QTabWidget;
class QTableWidget;

namespace tavil::shared {
class TFrFoto;
}

namespace tavil::backoffice {

using shared::TFrFoto;

// "Locais do Estoque": adds a location to a product ("Incluir") or transfers quantity from the selected
// location to another ("Transferir"; both writes in one transaction).
class TformCadEstLocais : public QDialog
{
    Q_OBJECT
public:
    enum TTipoCadastro { tcIncluir, tcAlterar };

    TformCadEstLocais(platform::db::Connection &conexao, TTipoCadastro tipo, QWidget *parent = nullptr);

    qint16 idFuncionario = 0;
    int idIdentificador = 0;
    int idLocalAtual = 0;
    Currency qtdAtual, qtdReservada;
    QLineEdit *edtProduto = nullptr, *edtIdentificador = nullptr, *edtQtdLocal = nullptr,
              *edtQtdDestino = nullptr;
    QComboBox *dbcbLocal = nullptr, *dbcbLocalDestino = nullptr;
    QCheckBox *cbLocalPadrao = nullptr;
    QLabel *lblLocalAtual = nullptr, *lblQtdAtual = nullptr;
    QTabWidget *paginas = nullptr;

    void carregaLocais();
    // OK of the visible tab: a refusal shows its message and keeps the dialog open.
    void btnOKClick();
    // "Abrir o cadastro de Locais": the registry opened on a new location, which is then chosen when it is
    // active (else the list's last location).
    void btnCadastroLocaisClick();

private:
    platform::db::Connection &m_conexao;
    TTipoCadastro m_tipo;
};

// "Quantidades Reservadas": the documents that reserve the product and the totals.
class TformQtdReservada : public QDialog
{
    Q_OBJECT
public:
    TformQtdReservada(platform::db::Connection &conexao, int idIdentificador, Currency qtdAtual,
                      QWidget *parent = nullptr);
    QTableWidget *grid = nullptr;
    QLabel *lblQtdReservada = nullptr, *lblQtdAtual = nullptr, *lblDiferenca = nullptr;
};

// The package dialog: bar code or reference, the unit with its factor, the unit price and the total.
class TfrmCadEmbalagens : public QDialog
{
    Q_OBJECT
public:
    TfrmCadEmbalagens(platform::db::Connection &conexao, QWidget *parent = nullptr);

    int iID = 0;
    int idAtual = 0; // the package being changed (0: a new one)
    std::vector<TEmbalagem> outras;
    QString codBarraProduto, referenciaProduto;
    QLineEdit *edtCodBarras = nullptr, *edtReferencia = nullptr, *edtValorUnitario = nullptr,
              *edTotal = nullptr;
    QComboBox *cbUnidade = nullptr;
    QLabel *lblKit = nullptr;

    TDadosEmbalagem dados() const;
    void mostraTotal();
    void btnOKClick();
    // Leaving the bar code: a code that is not a valid GTIN is refused, or moved to the reference.
    void edtCodBarrasExit();

private:
    // The conversion-factor units again (the chosen one stays chosen).
    void carregaUnidades(platform::db::Connection &conexao);
    platform::db::Connection &m_conexao;
    std::vector<TUnidadeConversao> m_unidades;
};

// The photo dialog: the frame, "Foto Principal", "Confirma" and "Cancelar".
class TfrmCadFotoEstoque : public QDialog
{
    Q_OBJECT
public:
    TfrmCadFotoEstoque(TFotosProduto &fotos, int indice, QWidget *parent = nullptr);
    TFrFoto *frame = nullptr;
    QCheckBox *chkPrincipal = nullptr;
    void btnConfirmaClick();

private:
    TFotosProduto &m_fotos;
    int m_indice;
};

} // namespace tavil::backoffice
