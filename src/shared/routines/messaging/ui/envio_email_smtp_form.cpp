#include "shared/routines/messaging/ui/envio_email_smtp_form.h"

#include <QFileDialog>
#include <QFileInfo>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "shared/routines/messages/messages.h"
#include "shared/routines/ui/form_images.h"
#include "shared/routines/ui/pergunta_texto.h"

namespace tavil::shared {

namespace {

template <typename T> T *nomeado(T *w, const char *nome)
{
    w->setObjectName(QString::fromLatin1(nome));
    return w;
}

void removeSelecionados(QListWidget *lista)
{
    if (lista->count() == 0)
        return;
    const QList<QListWidgetItem *> itens = lista->selectedItems();
    for (QListWidgetItem *item : itens)
        delete item;
}

QStringList textos(const QListWidget *lista)
{
    QStringList r;
    for (int i = 0; i < lista->count(); ++i)
        r << lista->item(i)->text();
    return r;
}

} // namespace

TfmEnvioEmailSMTP::TfmEnvioEmailSMTP(TEnvioEmailSMTP &envio, QWidget *parent)
    : QDialog(parent), m_envio(envio)
{
    setObjectName(QStringLiteral("fmEnvioEmailSMTP"));
    setWindowTitle(QStringLiteral("Novo e-mail"));
    resize(717, 540);
    auto *principal = new QVBoxLayout(this);

    std::unique_ptr<TFormImagens> imagens = std::make_unique<TFormImagens>();
    const QIcon mais = imagens->Glifo(QStringLiteral("BitBtnMais1"));
    const QIcon menos = imagens->Glifo(QStringLiteral("BitBtnMenos1"));
    const QIcon email = imagens->Glifo(QStringLiteral("BitBtnEmail"));
    imagens.reset();

    auto grupoLista = [&](const QString &titulo, QListWidget *&lista, const char *nomeLista,
                          QPushButton *&maisBotao, const char *nomeMais, QPushButton *&menosBotao,
                          const char *nomeMenos) {
        auto *grupo = new QGroupBox(titulo, this);
        auto *l = new QHBoxLayout(grupo);
        lista = nomeado(new QListWidget(grupo), nomeLista);
        lista->setSelectionMode(QAbstractItemView::ExtendedSelection);
        lista->setMaximumHeight(90);
        l->addWidget(lista);
        auto *botoes = new QVBoxLayout;
        maisBotao = nomeado(new QPushButton(mais, QString(), grupo), nomeMais);
        menosBotao = nomeado(new QPushButton(menos, QString(), grupo), nomeMenos);
        maisBotao->setToolTip(QStringLiteral("Adicionar"));
        menosBotao->setToolTip(QStringLiteral("Remover"));
        botoes->addWidget(maisBotao);
        botoes->addWidget(menosBotao);
        botoes->addStretch();
        l->addLayout(botoes);
        principal->addWidget(grupo);
    };
    grupoLista(QStringLiteral("Destinatários"), ListBoxDestinatario, "ListBoxDestinatario",
               sbMaisDestinatario, "sbMaisDestinatario", sbMenosDestinatario, "sbMenosDestinatario");

    auto *grupoAssunto = new QGroupBox(QStringLiteral("Assunto"), this);
    auto *la = new QHBoxLayout(grupoAssunto);
    edtAssunto = nomeado(new QLineEdit(grupoAssunto), "edtAssunto");
    la->addWidget(edtAssunto);
    principal->addWidget(grupoAssunto);

    RichEditBody = nomeado(new QPlainTextEdit(this), "RichEditBody");
    principal->addWidget(RichEditBody, 1);

    grupoLista(QStringLiteral("Anexos"), ListBoxAnexos, "ListBoxAnexos", sbMaisAnexo, "sbMaisAnexo",
               sbMenosAnexo, "sbMenosAnexo");

    auto *rodape = new QHBoxLayout;
    rodape->addStretch();
    SpeedButtonEnviar = nomeado(new QPushButton(email, QStringLiteral("Enviar"), this), "SpeedButtonEnviar");
    rodape->addWidget(SpeedButtonEnviar);
    principal->addLayout(rodape);

    ListBoxDestinatario->addItems(envio.destinatarios);
    edtAssunto->setText(envio.assunto);
    RichEditBody->setPlainText(envio.corpo);
    ListBoxAnexos->addItems(envio.anexos);

    connect(SpeedButtonEnviar, &QPushButton::clicked, this, [this] { SpeedButtonEnviarClick(); });
    connect(sbMaisDestinatario, &QPushButton::clicked, this, [this] { sbMaisDestinatarioClick(); });
    connect(sbMenosDestinatario, &QPushButton::clicked, this, [this] { sbMenosDestinatarioClick(); });
    connect(sbMaisAnexo, &QPushButton::clicked, this, [this] { sbMaisAnexoClick(); });
    connect(sbMenosAnexo, &QPushButton::clicked, this, [this] { sbMenosAnexoClick(); });
    setTabOrder(edtAssunto, RichEditBody);
}

bool TfmEnvioEmailSMTP::enviar()
{
    m_envio.destinatarios = textos(ListBoxDestinatario);
    m_envio.assunto = edtAssunto->text();
    m_envio.corpo = RichEditBody->toPlainText();
    m_envio.anexos = textos(ListBoxAnexos);
    const TResultadoEnvioEmail r = m_envio.enviar();
    if (!r.mensagem.isEmpty())
        MostraMensagem(r.mensagem, MessageKind::Information);
    return r.enviado;
}

void TfmEnvioEmailSMTP::SpeedButtonEnviarClick()
{
    enviar();
    accept();
}

void TfmEnvioEmailSMTP::sbMaisDestinatarioClick()
{
    QString endereco;
    PerguntaTexto(endereco, QStringLiteral("Adicionar destinatário"), QStringLiteral("Informe o e-mail:"),
                  true, 12, 40, false);
    const QString e = endereco.trimmed();
    if (!e.isEmpty() && m_envio.AdicionaDestinatario(e)) {
        if (ListBoxDestinatario->findItems(e, Qt::MatchExactly).isEmpty())
            ListBoxDestinatario->addItem(e);
        return;
    }
    MostraMensagem(QStringLiteral("O e-mail informado é inválido."), MessageKind::Information);
}

void TfmEnvioEmailSMTP::sbMenosDestinatarioClick()
{
    removeSelecionados(ListBoxDestinatario);
}

void TfmEnvioEmailSMTP::sbMaisAnexoClick()
{
    const QString arquivo = QFileDialog::getOpenFileName(this, QStringLiteral("Anexar arquivo"));
    if (!arquivo.isEmpty() && QFileInfo(arquivo).isFile())
        ListBoxAnexos->addItem(arquivo);
}

void TfmEnvioEmailSMTP::sbMenosAnexoClick()
{
    removeSelecionados(ListBoxAnexos);
}

void InstalaFormularioEnvioEmailSMTP()
{
    InstalaFormularioEmailSMTP([](TEnvioEmailSMTP &envio) {
        TfmEnvioEmailSMTP form(envio);
        form.exec();
    });
}

} // namespace tavil::shared

namespace tavil::shared {

void InstalaEnvioMensagens()
{
    InstalaRemetenteTEmail();
    InstalaFormularioEnvioEmailSMTP();
}

} // namespace tavil::shared
