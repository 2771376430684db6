#pragma once

#include <functional>
#include <memory>
#include <vector>

#include <QDialog>

#include "backoffice/registrations/products/product_checks.h"
#include "backoffice/registrations/products/product_form_fields.h"
#include "backoffice/registrations/products/product_photos.h"
#include "backoffice/registrations/products/product_record.h"
#include "backoffice/registrations/products/product_writer.h"
#include "backoffice/registrations/products/ui/product_form_extensions.h"
#include "backoffice/registrations/products/ui/product_form_tab.h"

class QPushButton;
class QTabWidget;

namespace tavil::backoffice {

class TAbaCadastroProduto;
class TAbaTributosProduto;
class TAbaGradeProduto;
class TAbaLocaisProduto;
class TAbaLotesProduto;
class TAbaSeriaisProduto;
class TAbaFotosProduto;
class TAbaSimilaresProduto;
class TAbaEmbalagensProduto;

// The product form: one TCadastroProduto shown by its tabs (each a class of its own over the record), written
// back into it by them and handed to the checks and the writer. Opened with the product key (0 for a new
// product); modal result 1 means saved by OK; `alterouProduto` tells the caller that OK was pressed.
class TFormCadEstoque : public QDialog
{
    Q_OBJECT
public:
    explicit TFormCadEstoque(platform::db::Connection &conexao, int idEstoque, QWidget *parent = nullptr);

    // The browse window's product list for "Anterior"/"Próximo": the key before or after the given one
    // (0 when there is none).
    std::function<int(int idEstoque, bool proximo)> navegacao;
    // The rights of the logged-in employee in modules 50 and 56.
    QString permissoesEstoque = QStringLiteral("11100000");
    QString permissoesCusto = QStringLiteral("11100000");

    const TCadastroProduto &cadastro() const { return m_cadastro; }
    TCadastroProduto &cadastro() { return m_cadastro; }
    bool alterouProduto() const { return m_alterouProduto; }
    bool somenteConsulta() const { return m_somenteConsulta; }
    QTabWidget *paginas() const { return PageControlEstoque; }

    // Every tab shows the record again (after a load, a save or a clone).
    void mostraCadastro();
    // The save of OK, "Anterior" and "Próximo".
    bool BitBtnOKClick(OrigemGravacao origem = OrigemGravacao::Ok);
    void Clonar();

    // The tabs: "Cadastro" (the registration fields, the fiscal codes and the registration data),
    // "Tributos Adicionais", "Grade" (the grid items), "Locais", "Lotes", "Seriais", "Fotos", "Produtos
    // Similares" and "Embalagens".
    TAbaCadastroProduto *abaCadastro = nullptr;
    TAbaTributosProduto *abaTributos = nullptr;
    TAbaGradeProduto *abaGrade = nullptr;
    TAbaLocaisProduto *abaLocais = nullptr;
    TAbaLotesProduto *abaLotes = nullptr;
    TAbaSeriaisProduto *abaSeriais = nullptr;
    TAbaFotosProduto *abaFotos = nullptr;
    TAbaSimilaresProduto *abaSimilares = nullptr;
    TAbaEmbalagensProduto *abaEmbalagens = nullptr;

    // The grid/serial choice as the first tab shows it ("N", "S" or "G").
    QString gradeSerieEscolhida() const;
    // A change of the grid/serial choice: "Grade" is refused while a tab holds sizes for the product.
    void DBRadioGroupSerialGradeChange();
    // The layout by item type over every tab, and the item-type combo's exit (the goods/service rule of a
    // stored product).
    void AjustaTelaPorTipoItem();
    void dblEST_TIPO_ITEM_SISExit();
    // The locations of the current identifier again, with the first tab's "Qtd. Reserva:".
    void CarregaLocais();

    // "Histórico": the item movement report of the current identifier over the browse's list.
    QPushButton *BitBtnHistorico = nullptr;
    void BitBtnHistoricoClick();
    std::function<QList<int>()> identificadoresDaLista;
    // "Funções Cad. Inteligente": the tax-rule service's functions, then the form closes.
    QPushButton *btnFuncoesIMendes = nullptr;
    void btnFuncoesIMendesClick();

    // Closing without a save asks the tabs whose rows would be lost (No keeps the form open).
    void done(int resultado) override;

protected:
    // The form's keys over every control of the window.
    bool eventFilter(QObject *objeto, QEvent *evento) override;
    // Enter left over by a control never presses a button of the window.
    void keyPressEvent(QKeyEvent *evento) override;

private:
    void instalaTeclas();
    ControleTecla tipoControle(QWidget *w) const;
    void montaTela();
    void montaAbaCadastro();
    void montaAbaLocais();
    void montaAbaGrade();
    // What the tabs ask of the form: the read-only rights, the controls into the record, the record shown.
    TLigacoesAbaProduto ligacoesAba();
    void montaAbasComplementares();
    void mostraAbasComplementares();
    // Every tab's controls into the record.
    void leTela();
    void aplicaPermissoes();
    QWidget *controle(const QString &nome) const;
    // The record as loaded or saved kept (the audit of the tax fields, the reference unit's Cancel).
    void guardaReferenciaCarregada();

    platform::db::Connection &m_conexao;
    TCadastroProduto m_cadastro;
    std::vector<std::unique_ptr<TExtensaoFormProduto>> m_extensoes;
    TParametrosProduto m_parametros;
    bool m_alterouProduto = false;
    bool m_somenteConsulta = false;
    // A new product keeps "Produtos Similares" and "Embalagens" hidden until its item type is chosen.
    bool m_tipoItemPendente = false;
    // The record as loaded or last saved (the audit of the tax fields changed after a tax-rule query).
    TCadastroProduto m_comoCarregado;

    QTabWidget *PageControlEstoque = nullptr;
    QPushButton *BitBtnOK = nullptr, *BitBtnCancelar = nullptr, *BitBtnAnterior = nullptr,
                *BitBtnProximo = nullptr, *btnClonar = nullptr;
};

} // namespace tavil::backoffice
