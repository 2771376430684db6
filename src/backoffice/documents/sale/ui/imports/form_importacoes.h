#pragma once

#include <QDialog>

#include "backoffice/documents/sale/imports/importacao_documentos.h"
#include "shared/routines/ui/quantity_prompt.h"

#include <QDate>

#include <functional>

class QButtonGroup;
class QCheckBox;
class QDateEdit;
class QGroupBox;
class QTextEdit;
class QLineEdit;
class QPushButton;
class QSpinBox;
class QTableWidget;

namespace tavil::backoffice::sale_imports {

using shared::TformQtde;

// "Importação para a Nota Fiscal": the documents of the chosen origin, marked by double click or Space, and
// the options handed to the invoice's import.
class TFNFVendaImportacoes : public QDialog
{
    Q_OBJECT
public:
    explicit TFNFVendaImportacoes(platform::db::Connection &conexao, QWidget *parent = nullptr);

    QDate dt_filtrar = QDate::currentDate();                           // the invoice's issue date
    std::function<QDate()> hoje = [] { return QDate::currentDate(); }; // a DAV valid until before it is red
    int FQtdeKit = 1;        // kit quantity, asked by the quantity prompt on OK
    QString sIndPres;        // the invoice's presence indicator ("5" lets an NF-e in)
    QString sCFOP;           // the invoice's CFOP as typed (5929/6929: coupons and NFC-e)
    bool bBraskNovo = false; // BRASK_NOVO "S": pre-sales of types C, M and P are not listed
    // The NF-e origin was refused for the invoice's presence indicator: the picker closed.
    bool PresencaRecusada() const { return m_presencaRecusada; }
    // "NF de Venda a Consumidor(Modelo 02)": the invoice's reference dialog for model-02 notes, answering
    // whether the invoice then holds such references (the picker then closes without importing).
    std::function<bool()> abreModelo02;
    // "Itens NF Compra": the purchase search in items mode, opened by the invoice; the picker then closes.
    std::function<void()> abreItensCompra;
    // The quantity prompt shown modally (default exec()).
    std::function<int(QDialog &)> executaQuantidade;
    int Origem() const { return m_origem; }
    void SelecionaOrigem(int origem); // RadioGroupOrigemClick
    void InverteMarcacao(int linha);
    std::vector<TDocumentoMarcado> Marcados() const;
    TOpcoesImportacao Opcoes() const;

    QGroupBox *gbOrigem;
    QButtonGroup *RadioGroupOrigem;
    QTableWidget *DBGridOrigem;
    QLineEdit *MaskEditPesquisa;
    QDateEdit *dtpInicial, *dtpFinal;
    QPushButton *btnFiltrar, *btnMarcar, *btnDesmarcar, *btnGravar, *btnCancelar;
    QCheckBox *chbxDAVsValidos, *chbxImportarObs, *chbxXped;
    QGroupBox *gbDAV_OBS; // the current document's observation (DAVs, service orders, prescriptions)
    QTextEdit *dbmmoOBSDAV;

    void btnGravarClick();

protected:
    bool eventFilter(QObject *objeto, QEvent *evento) override;
    void showEvent(QShowEvent *evento) override;

private:
    struct Linha
    {
        TDocumentoMarcado doc;
        QStringList textos;
        bool marcado = false;
        int formaPagto = 0;   // DAVs and service orders: 8 is several payment forms
        QDate data;           // the document's date (none for origins without one)
        QString numero;       // the document's number as listed (the search's id_doc)
        QString nome;         // the customer's name, or the kit's description
        bool vencido = false; // a DAV whose validity ended before today
    };
    // What "Filtrar" keeps besides the pickers' period: one number or one name found by the search text.
    enum class Filtro { Nenhum, Numero, Nome };
    void CarregaLista();
    void MostraLista();
    void Posiciona(); // MaskEditPesquisaKeyUp
    void Filtra();    // btnFiltrarClick
    bool Visivel(const Linha &l) const;
    void AbreOrigens();      // the origins offered at each show
    void MostraObservacao(); // CDSALTERACAOAfterScroll
    bool DuplicatasDentroDoLimite();

    platform::db::Connection &m_conexao;
    int m_origem = -1;
    bool m_filtrarDatas = false;    // "Filtrar" pressed: rows outside the pickers' period are left out
    QDate m_davInicial, m_davFinal; // the period the list was last read for (dtUltima_DtInicial/DtFinal)
    Filtro m_filtro = Filtro::Nenhum;
    QString m_valorFiltro;
    bool m_presencaRecusada = false;
    std::vector<Linha> m_linhas;
};

} // namespace tavil::backoffice::sale_imports
