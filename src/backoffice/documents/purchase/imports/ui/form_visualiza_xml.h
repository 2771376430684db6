#pragma once

#include <functional>

#include <QDialog>

#include "backoffice/documents/purchase/imports/cadastro_produto_xml.h"
#include "backoffice/documents/purchase/imports/carrega_xml_nfe.h"
#include "backoffice/documents/purchase/imports/modelo_xml_compra.h"

class QAction;
class QCheckBox;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QTableView;

namespace tavil::platform::db {
class Connection;
}

namespace tavil::backoffice {

class TFormFuncoesIMendes;
class TTabelaItensXml;

// "Visualização da NF-e a ser importada": the modal window in which the purchase form brings a supplier's
// document in. It shows the document held by its model (header, items coloured by situation, status
// panels) and offers the item actions: "Localizar" (also double click), "Desvincular" (and "Desvincular
// todos"), "Editar Prod", "Fator Conversão", "Parametrizar" (and "Parametrizar todos"), "Cadastrar" (and
// "Cadastrar todos"), "Grade" and "Editar Fornec". The purchase form reads the model after it closes.
class TFNFCompraVisualizaXML : public QDialog
{
    Q_OBJECT
public:
    explicit TFNFCompraVisualizaXML(platform::db::Connection &conexao, QWidget *parent = nullptr);
    ~TFNFCompraVisualizaXML() override;

    TModeloXmlCompra &modelo() { return m_modelo; }
    // The purchase's CFOP (a first digit "3" is an import purchase).
    QString aCFOPCompra;
    // The main window's sUsuario_IMendes ("S": the tax-rule service is in use).
    QString sUsuario_IMendes;
    // The purchase form's FCadProdImpXML, set when a product was registered from the document.
    bool *FCadProdImpXML = nullptr;
    // Runs the dialogs the window opens (the product search, the product, unit and supplier forms, the
    // grid split); empty: exec(). Tests fill and answer them.
    std::function<int(QDialog &)> executaDialogo;

    // The loaders' options (the purchase form fills the duplicate rule and the supplier and carrier
    // look-ups).
    TOpcoesCargaXml opcoesCarga;
    // The file chooser of "Importar via XML", the key's input box of "Importação rápida" and the browser of
    // "Importar via site"; empty: the system's own. Tests answer them.
    std::function<QString()> escolheArquivoXml;
    std::function<bool(QString &)> perguntaChave;
    std::function<void(const QString &)> abreNavegador;

    // The four ways a document comes in.
    void BitBtnLocalizarXMLClick();
    void BitBtnImportarSite_Click();
    void BitBtnImportarMDeClick();
    void btnImportacaoRapidaClick();
    // Loads a file by its kind (an import declaration or an NF-e) and shows it; a document the duplicate
    // rule refuses closes the window with Cancel. Nothing happens for an empty path.
    TResultadoCargaXml CarregaArquivo(const QString &caminho);

    // Shows what a loader put in the model: header, items (the user's column layout of module
    // "IMPORTACAO_XML"), the first row current and the buttons.
    void MostraDocumento();
    // The current row of the item grid (-1 none).
    int linhaAtual() const;
    void setLinhaAtual(int linha);

    // AtualizaBotoesItem: the item buttons by the current row.
    void AtualizaBotoesItem();
    // The status panels: the first row of situation 1, 2 or 3.
    void SelecionaSituacao(int situacao);

    void BitBtnProdutoLocalizarClick();
    void BitBtnDesvincularClick();
    void Desvinculartodos1Click();
    void btnEditarClick();
    void btnCadUnMedidaClick();
    void btnParametrizarClick();
    void mniParametrizarTodosClick();
    void btnCadastrarClick();
    void Cadastrartodos1Click();
    void btnGradeClick();
    void btnEditarFornClick();
    // "Importar": checks the items, registers or links what is missing, offers the NCM corrections,
    // stores the lot choice and closes with OK.
    void BitBtnImportarClick();
    // The question of an item not found ("Sim", "Não", "Todos": mrYes, mrNo, mrAll); empty: the system's
    // dialog. The NCM corrections' dialog runs through executaDialogo.
    std::function<int(const QString &)> perguntaIncluirProduto;
    // Runs the tax-rule form's sanitation of origin "XML" (empty: the form's own run); tests look at it.
    std::function<void(TFormFuncoesIMendes &)> saneiaProdutos;
    // Set by "Importar" from "Código do fornecedor na referência dos produtos": the purchase import puts
    // the supplier's code in the products' reference.
    bool codigoFornecedorNaReferencia = false;
    // Stores the grid's column layout of the logged-in employee (also when the window is deactivated).
    void FormDeactivate();

    QTableView *dbGridProdutos = nullptr;
    QPushButton *btnImportarSite = nullptr, *btnImportarXML = nullptr, *btnImportar = nullptr;
    QPushButton *btnImportarMDe = nullptr, *btnImportacaoRapida = nullptr;
    QPushButton *BitBtnProdutoLocalizar = nullptr, *BitBtnDesvincular = nullptr, *btnCadastrar = nullptr,
                *btnEditar = nullptr, *btnCadUnMedida = nullptr, *btnParametrizar = nullptr,
                *btnGrade = nullptr, *btnEditarForn = nullptr;
    QAction *Desvinculartodos1 = nullptr, *Cadastrartodos1 = nullptr, *mniParametrizarTodos = nullptr;
    QPushButton *PanelLocalizar = nullptr, *PanelConferir = nullptr, *PanelConferido = nullptr;
    QCheckBox *chkDesconsiderarDescricao = nullptr, *chkDesconsiderarEAN = nullptr,
              *chkControlarLoteVenda = nullptr, *chkCodFornecedorReferencia = nullptr;
    QLineEdit *EditNumero = nullptr, *EditSerie = nullptr, *EditEmissao = nullptr, *EditChave = nullptr,
              *EditOperacao = nullptr, *EditFornecedor = nullptr, *EditCnpj = nullptr,
              *EditEndereco = nullptr, *EditNumeroEnd = nullptr, *EditBairroEnd = nullptr,
              *EditCidadeEnd = nullptr, *EditUfEnd = nullptr, *EditCepEnd = nullptr,
              *EditTransportadora = nullptr, *EditCNPJTransp = nullptr, *EditTranspEndereco = nullptr,
              *MaskEditTotalNF = nullptr, *maskEditTotalProd = nullptr, *MaskEditTotalServ = nullptr,
              *EditBaseIcms = nullptr, *EditValorIcms = nullptr, *editValorIpi = nullptr,
              *EditFrete = nullptr, *EditSeguro = nullptr, *EditOutras = nullptr, *EditDesconto = nullptr,
              *Editcpst = nullptr;
    QPlainTextEdit *MemoInformacoes = nullptr;

protected:
    void showEvent(QShowEvent *evento) override;
    void closeEvent(QCloseEvent *evento) override;
    void changeEvent(QEvent *evento) override;
    bool eventFilter(QObject *objeto, QEvent *evento) override;

private:
    void montaTela();
    void atualizaBotoesCarga();
    void FormShow();
    void FormClose();
    void aplicaLayoutColunas();
    void mostraCabecalho();
    void atualizaPaineis();
    void linhaMudou(int linha);
    int executa(QDialog &dialogo);

    platform::db::Connection &m_conexao;
    TModeloXmlCompra m_modelo;
    TTabelaItensXml *m_tabela = nullptr;
    bool m_mostrado = false;
};

// The options of a product registration from the window's choices.
TOpcoesCadastroXml opcoesCadastro(const TFNFCompraVisualizaXML &janela, bool *flag);

} // namespace tavil::backoffice
