// The ways a supplier's document comes into the import window: a file, the national portal, the documents
// of the recipient-manifest store and the quick import by key.
#include <QCheckBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QInputDialog>
#include <QKeyEvent>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include "backoffice/documents/purchase/imports/carrega_xml_di.h"
#include "backoffice/documents/purchase/imports/importacao_rapida_xml.h"
#include "backoffice/documents/purchase/imports/ui/form_mde_nfe_disponiveis.h"
#include "backoffice/documents/purchase/imports/ui/form_visualiza_xml.h"
#include "shared/routines/db/feature_use.h"
#include "shared/routines/desktop/launching.h"
#include "shared/routines/hooks/routine_hooks.h"
#include "shared/routines/messages/messages.h"
#include "shared/routines/ui/form_helpers.h"

namespace tavil::backoffice {

namespace {

// The national portal's public consultation of a whole NF-e.
const QString kConsultaCompletaNFe =
    QStringLiteral("https://www.nfe.fazenda.gov.br/portal/consultaRecaptcha.aspx?tipoConsulta=completa&"
                   "tipoConteudo=7PhJ+gAVw2g=");

// The purchase module of the feature-use log.
constexpr int kModuloCompras = 6;

// TFCaracInvalido_XML: the characters the loader removed from the item descriptions, one a row.
class TFCaracInvalido_XML : public QDialog
{
public:
    // The caller passes the finished rows and gets nothing back: the window only informs. The
    // title follows the count, singular for one row and plural from two on.
    TFCaracInvalido_XML(const QStringList &linhas, QWidget *parent) : QDialog(parent)
    {
        setObjectName(QStringLiteral("FCaracInvalido_XML"));
        setWindowTitle(linhas.size() < 2 ? QStringLiteral("Caractere inválido no XML removido")
                                         : QStringLiteral("Caracteres inválidos no XML removidos"));
        resize(524, 308);
        auto *raiz = new QVBoxLayout(this);
        auto *grade = new QTableWidget(int(linhas.size()), 1, this);
        grade->setObjectName(QStringLiteral("DBGrid1"));
        grade->setHorizontalHeaderLabels({QStringLiteral("Caractere Removido")});
        grade->horizontalHeader()->setStretchLastSection(true);
        grade->verticalHeader()->hide();
        grade->setEditTriggers(QAbstractItemView::NoEditTriggers);
        grade->setSelectionBehavior(QAbstractItemView::SelectRows);
        // The table takes ownership of each cell item, so none is deleted here.
        for (int i = 0; i < linhas.size(); ++i)
            grade->setItem(i, 0, new QTableWidgetItem(linhas.at(i)));
        raiz->addWidget(grade);
        auto *ok = new QPushButton(QStringLiteral("OK"), this);
        ok->setObjectName(QStringLiteral("BitBtnOK"));
        ok->setDefault(true);
        auto *rodape = new QHBoxLayout;
        rodape->addStretch();
        rodape->addWidget(ok);
        raiz->addLayout(rodape);
        connect(ok, &QPushButton::clicked, this, &QDialog::accept);
        grade->setFocus();
    }

protected:
    void keyPressEvent(QKeyEvent *e) override
    {
        // Return, the keypad's Enter and Esc all close with OK. QDialog alone would turn Esc into
        // Cancel, but this notice has nothing to cancel.
        if (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter || e->key() == Qt::Key_Escape) {
            accept();
            return;
        }
        QDialog::keyPressEvent(e);
    }
};

// Tests the first digit only: "3102" is an import purchase, "1102" is not, and neither is an empty
// CFOP.
bool compraImportacao(const QString &cfop)
{
    return cfop.startsWith(QLatin1Char('3'));
}

} // namespace

// Reads aCFOPCompra at the moment of the call, so it has to run again after the CFOP changes for
// the buttons to follow.
void TFNFCompraVisualizaXML::atualizaBotoesCarga()
{
    // An import purchase comes from the broker's file only.
    btnImportarSite->setEnabled(!compraImportacao(aCFOPCompra));
    btnImportarMDe->setEnabled(!compraImportacao(aCFOPCompra));
}

// The file, manifest and quick-import ways all end here with a path. The result decides what the
// window does next, and is also returned to the caller.
TResultadoCargaXml TFNFCompraVisualizaXML::CarregaArquivo(const QString &caminho)
{
    // Cleared before the path is tested, so a mark left by an earlier declaration does not survive
    // a new attempt, even one without a file.
    m_modelo.aDI = false;
    if (caminho.isEmpty())
        return TResultadoCargaXml::SemArquivo;
    TResultadoCargaXml r;
    // The file decides the loader, not the CFOP: a declaration brought into a purchase that is not
    // an import still goes through CarregaXMLDI, only without forcing the box below.
    if (EhDeclaracaoImportacao(caminho)) {
        m_modelo.aDI = true;
        // A declaration's goods carry no bar code: they are never compared by one.
        if (compraImportacao(aCFOPCompra)) {
            // The forced check matters after loading too: opcoesCadastro reads this box when
            // products are registered from the document.
            chkDesconsiderarEAN->setChecked(true);
            chkDesconsiderarEAN->setEnabled(false);
        }
        r = CarregaXMLDI(m_conexao, caminho, m_modelo, aCFOPCompra);
    } else {
        // Works on a copy, so the state of the boxes and the default handler below stay out of
        // opcoesCarga and each load reads the boxes afresh.
        TOpcoesCargaXml opcoes = opcoesCarga;
        opcoes.desconsiderarEAN = chkDesconsiderarEAN->isChecked();
        opcoes.desconsiderarDescricao = chkDesconsiderarDescricao->isChecked();
        // A handler given by the caller wins; otherwise the removed characters are shown in a
        // dialog run through executa, which lets tests answer it.
        if (!opcoes.mostraCaracteresInvalidos)
            opcoes.mostraCaracteresInvalidos = [this](const QStringList &linhas) {
                TFCaracInvalido_XML dialogo(linhas, this);
                executa(dialogo);
            };
        r = CarregaXMLNFe(m_conexao, caminho, m_modelo, opcoes);
    }
    switch (r) {
    case TResultadoCargaXml::Carregado:
        MostraDocumento();
        // Once a document is shown, the four ways in are locked, so another one cannot be loaded
        // over it with these buttons.
        for (QPushButton *b : {btnImportarXML, btnImportarSite, btnImportarMDe, btnImportacaoRapida})
            b->setEnabled(false);
        btnImportar->setEnabled(true);
        if (m_modelo.aDI)
            btnImportar->setFocus();
        break;
    case TResultadoCargaXml::Cancelado:
        // Closes the window with Cancel; the method still returns the result to its caller
        // afterwards.
        reject();
        break;
    // The window stays open and its buttons keep their state, so the user can try another file.
    case TResultadoCargaXml::Recusado:
    case TResultadoCargaXml::SemArquivo:
        break;
    }
    return r;
}

void TFNFCompraVisualizaXML::BitBtnLocalizarXMLClick()
{
    // The advice comes before the file chooser, while the user can still decide which file to
    // bring, and does not stop the import.
    if (compraImportacao(aCFOPCompra))
        shared::MostraMensagem(
            QStringLiteral(
                "Solicite para o seu despachante aduaneiro o XML da DI no formato de DANFE (modelo "
                "55). Desta forma será possível importar mais informações da sua DI. \r\rCaso "
                "você possuir a sua DI no formato puro da DI, algumas informações poderão não "
                "ser importadas."),
            platform::MessageKind::Information);
    // A cancelled choice needs no test here: CarregaArquivo answers an empty path with SemArquivo.
    const QString arquivo =
        escolheArquivoXml
            ? escolheArquivoXml()
            : shared::SelecionaArquivo(QStringLiteral("xml"), QStringLiteral("Arquivo XML"), QString());
    CarregaArquivo(arquivo);
}

// Loads nothing itself: it explains the steps and opens the portal, and the downloaded file then
// comes in through BitBtnLocalizarXMLClick.
void TFNFCompraVisualizaXML::BitBtnImportarSite_Click()
{
    shared::MostraMensagem(
        QStringLiteral("Será aberto o site da Receita Federal para efetuar a consulta da NFe.\rEm seguida "
                       "poderá realizar o download do arquivo XML (Requer Certificado Digital).\rFeito o "
                       "download do arquivo XML, retorne ao Sistema Tavil e utilize a opção \"Importar via "
                       "XML\" e localize o arquivo baixado.\r\rCaso não consiga fazer o download do "
                       "arquivo, exija do fornecedor."),
        platform::MessageKind::Information);
    if (abreNavegador)
        abreNavegador(kConsultaCompletaNFe);
    else
        shared::AbreNavegador(kConsultaCompletaNFe);
}

void TFNFCompraVisualizaXML::BitBtnImportarMDeClick()
{
    // The path outlives the inner block, but the list does not: it is destroyed before
    // CarregaArquivo runs, which may open dialogs of its own or close this window.
    QString arquivo;
    {
        TfmMDeNFeDisponiveis lista(m_conexao, this);
        if (executa(lista) == QDialog::Accepted)
            arquivo = lista.getXMLFile();
    }
    if (!arquivo.isEmpty())
        CarregaArquivo(arquivo);
    // Runs on every path, so the use is logged also when the list was cancelled.
    shared::RegistraUsoRecurso(kModuloCompras, shared::trec140_Importar_XML_MDe);
}

void TFNFCompraVisualizaXML::btnImportacaoRapidaClick()
{
    // Both branches fill the same pair, the key and whether the user confirmed it, so the check
    // below does not depend on who asked.
    QString chave;
    bool respondeu = false;
    if (perguntaChave) {
        respondeu = perguntaChave(chave);
    } else {
        chave = QInputDialog::getText(this, QStringLiteral("Consulta por Chave NFe"),
                                      QStringLiteral("Chave a consultar: "), QLineEdit::Normal, QString(),
                                      &respondeu);
    }
    // Trimmed before the test, so a key of blanks only counts as not given; cancelling the box
    // ends in the same message.
    chave = chave.trimmed();
    if (!respondeu || chave.isEmpty()) {
        shared::MostraMensagem(QStringLiteral("Chave não informada!"), platform::MessageKind::Information);
        return;
    }
    TAmbienteImportacaoRapida ambiente;
    // The search by key reports its waiting through AguardeMDe.
    ambiente.aguarde = AguardeMDe;
    // An empty path means there is no file to load, and the window stays as it was.
    const QString arquivo = LocalizaXMLPorChave(m_conexao, chave, ambiente);
    if (!arquivo.isEmpty())
        CarregaArquivo(arquivo);
}

} // namespace tavil::backoffice
