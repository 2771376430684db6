#pragma once

#include <memory>
#include <vector>

#include <QDialog>
#include <QSet>

#include "backoffice/documents/lines/composition_details.h"

class QLineEdit;
class QListWidget;
class QPushButton;
class QTableWidget;

namespace tavil::backoffice::items {

// "Lotes composição": the quantities a component takes from each of its lots for one line's production.
class TFormLotes : public QDialog
{
    Q_OBJECT
public:
    TFormLotes(QWidget *parent, TDMComposicao &dm, int AIDComposicao, int AIDIdentificador, int ANumItem,
               platform::Currency AQtd);

    void FormShow();
    // OK: the lots go to the module; stays open when they do not add up to the need.
    bool btnOkClick();
    // Sets the quantity typed for the lot in row `linha`.
    void DefineQtd(int linha, platform::Currency qtd);

    QTableWidget *dbgLotes = nullptr;

protected:
    bool eventFilter(QObject *obj, QEvent *event) override;

private:
    void ProximoLote();
    TDetalhesComposicao m_detalhes;
    std::vector<TLoteDialogo> m_lotes;
    QPushButton *btnOk = nullptr;
};

// "Seriais composição": the serial numbers a component consumes for one line's production.
class TFormSeriasComposicao : public QDialog
{
    Q_OBJECT
public:
    TFormSeriasComposicao(QWidget *parent, TDMComposicao &dm, int AIDComposicao, int AIDIdentificador,
                          int ANumItem, platform::Currency AQtd, QSet<int> seriaisNota = {});

    bool bConfirma = false;
    void FormShow();
    void MarcaLinha(int linha, bool marcado);
    void MaskSerialPesquisaKeyUp();
    bool btnOkClick();

    QListWidget *CheckListBox = nullptr;
    QLineEdit *MaskSerialPesquisa = nullptr;

protected:
    void done(int result) override;

private:
    TDetalhesComposicao m_detalhes;
    QSet<int> m_seriaisNota;
    platform::Currency m_qtd;
    std::vector<TSerialDialogo> m_lista;
    QPushButton *btnOk = nullptr;
    bool m_carregando = false;
};

} // namespace tavil::backoffice::items
