/*
 * Works around a single key field: a key is typed or taken from an XML file, checked, sent as an
 * event, and the grid is then read again from the database. ArquivoCTeClick only fills the field,
 * so a key from a file goes through the same check in ProcessarClick as a typed one. Refusals and
 * FSC failures end as messages shown by avisa, while other standard exceptions raised by the
 * sending go to the shared exception handler. The grid has no list behind it: AbreLista rebuilds
 * it when the window is built and after an attempt to send.
 */
#include "issuer/ui/form_desacordo_cte.h"

#include <QDir>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QRegularExpressionValidator>
#include <QTableWidget>
#include <QVBoxLayout>

#include "fiscal/cte/conhecimentos.h"
#include "fiscal/cte/fsc_cte.h"
#include "fiscal/cte/model/cte_tree.h"
#include "issuer/desacordo/configura_componente_cte.h"
#include "issuer/desacordo/desacordo_cte.h"
#include "platform/core/datetime.h"
#include "shared/routines/errors/exception_handler.h"
#include "shared/routines/hooks/routine_hooks.h"
#include "shared/routines/messages/messages.h"

namespace tavil::issuer {

namespace {

// Hands back the pointer it received, with its own type, so a widget can be created, named and
// stored in one expression.
template <typename T> T *nomeado(T *w, const char *nome)
{
    w->setObjectName(QString::fromLatin1(nome));
    return w;
}

const QString kAtencao = QStringLiteral("Atenção");

} // namespace

TfrmDesacordoCTe::TfrmDesacordoCTe(platform::db::Connection &conexao, QWidget *parent)
    : QDialog(parent), m_conexao(conexao)
{
    setObjectName(QStringLiteral("frmDesacordoCTe"));
    setWindowTitle(QStringLiteral("Desacordo CTe"));
    resize(780, 420);

    auto *rotulo = new QLabel(QStringLiteral("Chave CTe"), this);
    edChaveCTe = nomeado(new QLineEdit(this), "edChaveCTe");
    edChaveCTe->setMaxLength(44);
    // The pattern accepts 0 to 44 digits, so a half-typed key is allowed while the user types;
    // whether the key is complete is decided by RecusaChaveDesacordo in ProcessarClick.
    edChaveCTe->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]{0,44}")), edChaveCTe));
    edChaveCTe->setMinimumWidth(360);
    rotulo->setBuddy(edChaveCTe);
    btnArquivoCTe = nomeado(new QPushButton(QStringLiteral("..."), this), "btnArquivoCTe");
    btnArquivoCTe->setToolTip(QStringLiteral("Ler a chave de um arquivo XML de CT-e"));
    btnArquivoCTe->setFixedWidth(32);
    btnProcessar = nomeado(new QPushButton(QStringLiteral("&Processar Desacordo"), this), "btnProcessar");
    btnProcessar->setDefault(true);

    DBGridDesacordo = nomeado(new QTableWidget(0, 4, this), "DBGridDesacordo");
    DBGridDesacordo->setHorizontalHeaderLabels(
        {QStringLiteral("ID"), QStringLiteral("Chave"), QStringLiteral("Data"), QStringLiteral("Protocolo")});
    DBGridDesacordo->setEditTriggers(QAbstractItemView::NoEditTriggers);
    DBGridDesacordo->setSelectionBehavior(QAbstractItemView::SelectRows);
    DBGridDesacordo->setSelectionMode(QAbstractItemView::SingleSelection);
    DBGridDesacordo->verticalHeader()->hide();
    DBGridDesacordo->setColumnWidth(0, 60);
    DBGridDesacordo->setColumnWidth(1, 370);
    DBGridDesacordo->setColumnWidth(2, 90);
    DBGridDesacordo->horizontalHeader()->setStretchLastSection(true);

    auto *linha = new QHBoxLayout;
    linha->addWidget(rotulo);
    linha->addWidget(edChaveCTe, 1);
    linha->addWidget(btnArquivoCTe);
    linha->addSpacing(12);
    linha->addWidget(btnProcessar);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(linha);
    layout->addWidget(DBGridDesacordo, 1);
    setTabOrder(edChaveCTe, btnArquivoCTe);
    setTabOrder(btnArquivoCTe, btnProcessar);
    setTabOrder(btnProcessar, DBGridDesacordo);

    connect(btnArquivoCTe, &QPushButton::clicked, this, &TfrmDesacordoCTe::ArquivoCTeClick);
    connect(btnProcessar, &QPushButton::clicked, this, &TfrmDesacordoCTe::ProcessarClick);
    AbreLista();
    edChaveCTe->setFocus();
}

void TfrmDesacordoCTe::avisa(const QString &texto, bool alerta)
{
    shared::CaixaMensagem(texto, kAtencao,
                          platform::MbOk | (alerta ? platform::MbIconWarning : platform::MbIconInformation));
}

void TfrmDesacordoCTe::AbreLista()
{
    const QList<TDesacordoCTe> linhas = CarregaDesacordosCTe(m_conexao);
    // Going through zero rows deletes the old items, which the table owns, and drops the selection
    // before the new rows are created.
    DBGridDesacordo->setRowCount(0);
    DBGridDesacordo->setRowCount(int(linhas.size()));
    for (int i = 0; i < linhas.size(); ++i) {
        const TDesacordoCTe &l = linhas[i];
        const QString textos[] = {QString::number(l.id), l.chave,
                                  l.dataEvento.toString(QStringLiteral("dd/MM/yyyy")), l.protocolo};
        for (int c = 0; c < 4; ++c)
            DBGridDesacordo->setItem(i, c, new QTableWidgetItem(textos[c]));
    }
}

void TfrmDesacordoCTe::ArquivoCTeClick()
{
    // The configured CT-e folder may not exist on this station; the search then starts in the
    // user's home folder.
    QString pasta = PastaSalvarCTe();
    if (!QDir(pasta).exists())
        pasta = QDir::homePath();
    const QString arquivo =
        EscolheArquivoCTe
            ? EscolheArquivoCTe(pasta)
            : QFileDialog::getOpenFileName(
                  this,
                  QStringLiteral("Selecione o CTe para enviar o Evento de Prestação de Serviço em Desacordo"),
                  pasta,
                  QStringLiteral("Arquivos CTe (*-cte.xml);;Arquivos XML (*.xml);;Todos os Arquivos (*)"));
    if (arquivo.isEmpty())
        return;
    fiscal::cte::TFscCTe leitor;
    fiscal::cte::TConhecimentos &documentos = leitor.Conhecimentos();
    documentos.Clear();
    try {
        documentos.LoadFromFile(arquivo);
    } catch (const fiscal::EFscException &e) {
        avisa(e.mensagem(), true);
        return;
    }
    // With no document in the file the Id stays empty, so Items(0) is not touched on an empty
    // list. A usable Id has at least 47 characters: the 3 of the prefix "CTe" plus the 44 of the
    // key.
    const QString id = documentos.Count() > 0 ? documentos.Items(0).CTe().infCTe.Id : QString();
    if (documentos.Count() == 0 || id.size() < 47) {
        avisa(QStringLiteral("O arquivo escolhido não contém um CT-e:\r") + arquivo, true);
        return;
    }
    // Skips positions 0 to 2 (the prefix) and takes the 44 characters from position 3. The focus
    // then goes to the send button, but nothing is sent until the user presses it.
    edChaveCTe->setText(id.mid(3, 44));
    btnProcessar->setFocus();
}

void TfrmDesacordoCTe::ProcessarClick()
{
    const QString chave = edChaveCTe->text();
    if (const auto recusa = RecusaChaveDesacordo(chave)) {
        avisa(*recusa);
        edChaveCTe->setFocus();
        return;
    }
    try {
        TResultadoDesacordo r;
        {
            // The inner block ends the hourglass and destroys the CT-e component before the result
            // message opens; r is declared outside it because the message still needs it.
            shared::Ampulheta ampulheta;
            fiscal::cte::TFscCTe cte;
            r = ProcessaDesacordoCTe(cte, m_conexao, chave, platform::TDateTime::now());
        }
        // An event to be registered is announced with the information icon, any other answer with
        // the warning icon.
        avisa(r.mensagem, !r.registrar);
    } catch (const fiscal::EFscException &e) {
        avisa(QStringLiteral("Desacordo não registrado.\r") + e.mensagem(), true);
    } catch (const std::exception &e) {
        shared::TExcecoes::ManipulaExcecoes(objectName(), e);
    }
    // Runs after failures too, so the grid shows what the table holds whatever the outcome; only a
    // refused key returns earlier, as nothing was sent.
    AbreLista();
}

} // namespace tavil::issuer
