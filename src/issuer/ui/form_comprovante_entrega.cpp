#include "issuer/ui/form_comprovante_entrega.h"

#include <QDoubleSpinBox>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPixmap>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>

#include "issuer/events/comprovante_entrega.h"
#include "shared/routines/errors/exception_handler.h"
#include "shared/routines/messages/messages.h"

namespace tavil::issuer {

namespace {

template <typename T> T *nomeado(T *w, const char *nome)
{
    w->setObjectName(QString::fromLatin1(nome));
    return w;
}

void avisa(const QString &texto)
{
    shared::MostraMensagem(texto, platform::MessageKind::Information);
}

QDoubleSpinBox *coordenada(QWidget *pai, const char *nome)
{
    auto *e = nomeado(new QDoubleSpinBox(pai), nome);
    e->setDecimals(6);
    // The box takes what is typed (11 digits, 6 decimals); the range is the validation's, with its message.
    e->setRange(-99999.999999, 99999.999999);
    e->setValue(0);
    return e;
}

} // namespace

TfmEventoComprovanteEntrega::TfmEventoComprovanteEntrega(platform::db::Connection &conexao,
                                                         const QString &chave, int idRegistro,
                                                         QWidget *parent)
    : QDialog(parent), m_conexao(conexao), m_chave(chave.trimmed()), m_idRegistro(idRegistro)
{
    setObjectName(QStringLiteral("fmEventoComprovanteEntrega"));
    setWindowTitle(QStringLiteral("Comprovante de Entrega"));
    resize(900, 560);
    EscolheImagem = [this] {
        return QFileDialog::getOpenFileName(this, QStringLiteral("Imagem do Comprovante"), QString(),
                                            QStringLiteral("Arquivos JPG (*.jpg)"));
    };
    pgcComprovante = nomeado(new QTabWidget(this), "pgcComprovante");
    tsLista = nomeado(new QWidget, "tsLista");
    tsEnviar = nomeado(new QWidget, "tsEnviar");
    pgcComprovante->addTab(tsLista, QStringLiteral("Comprovantes de Entrega"));
    pgcComprovante->addTab(tsEnviar, QStringLiteral("Enviar Comprovante de Entrega"));

    DBGridComprovantes = nomeado(new QTableWidget(0, 9, tsLista), "DBGridComprovantes");
    DBGridComprovantes->setHorizontalHeaderLabels(
        {QStringLiteral("ID"), QStringLiteral("Nº Seq."), QStringLiteral("Nº Documento"),
         QStringLiteral("Data/Hora Entrega"), QStringLiteral("Nome"), QStringLiteral("Status"),
         QStringLiteral("Descrição"), QStringLiteral("Status Canc."),
         QStringLiteral("Descrição Cancelamento")});
    DBGridComprovantes->setEditTriggers(QAbstractItemView::NoEditTriggers);
    DBGridComprovantes->setSelectionBehavior(QAbstractItemView::SelectRows);
    DBGridComprovantes->setSelectionMode(QAbstractItemView::SingleSelection);
    DBGridComprovantes->verticalHeader()->hide();
    DBGridComprovantes->horizontalHeader()->setStretchLastSection(true);
    DBGridComprovantes->setStyleSheet(QStringLiteral(
        "QTableWidget::item:selected { background: silver; color: black; font-weight: bold; }"));
    btnCancelarComprovante =
        nomeado(new QPushButton(QStringLiteral("Cancelar Comprovante"), tsLista), "btnCancelarComprovante");
    btnNovoComprovante =
        nomeado(new QPushButton(QStringLiteral("Novo Comprovante"), tsLista), "btnNovoComprovante");
    auto *lista = new QVBoxLayout(tsLista);
    lista->addWidget(new QLabel(QStringLiteral("Comprovantes de Entrega Enviados"), tsLista));
    lista->addWidget(DBGridComprovantes, 1);
    auto *botoes = new QHBoxLayout;
    botoes->addStretch(1);
    botoes->addWidget(btnCancelarComprovante);
    botoes->addWidget(btnNovoComprovante);
    lista->addLayout(botoes);

    edtDataConclusao = nomeado(new QLineEdit(tsEnviar), "edtDataConclusao");
    edtDataConclusao->setInputMask(QStringLiteral("99/99/9999"));
    edtHoraConclusao = nomeado(new QLineEdit(tsEnviar), "edtHoraConclusao");
    edtHoraConclusao->setInputMask(QStringLiteral("99:99"));
    edtDocumento = nomeado(new QLineEdit(tsEnviar), "edtDocumento");
    edtDocumento->setMaxLength(20);
    edtNome = nomeado(new QLineEdit(tsEnviar), "edtNome");
    edtNome->setMaxLength(60);
    edtLatitude = coordenada(tsEnviar, "edtLatitude");
    edtLongitude = coordenada(tsEnviar, "edtLongitude");
    imgComprovante =
        nomeado(new QLabel(QStringLiteral("Clique para escolher a imagem"), tsEnviar), "imgComprovante");
    imgComprovante->setAlignment(Qt::AlignCenter);
    imgComprovante->setMinimumSize(260, 180);
    imgComprovante->setFrameShape(QFrame::Box);
    imgComprovante->installEventFilter(this);
    btnProcessar = nomeado(new QPushButton(QStringLiteral("&Processar"), tsEnviar), "btnProcessar");

    auto *quando = new QGroupBox(QStringLiteral("Data / Hora da Conclusão de Entrega"), tsEnviar);
    auto *lq = new QHBoxLayout(quando);
    lq->addWidget(edtDataConclusao);
    lq->addWidget(edtHoraConclusao);
    auto *recebedor = new QGroupBox(QStringLiteral("Recebedor da Entrega"), tsEnviar);
    auto *lr = new QGridLayout(recebedor);
    lr->addWidget(new QLabel(QStringLiteral("Número Documento (RG, CPF, etc.)"), recebedor), 0, 0);
    lr->addWidget(edtDocumento, 1, 0);
    lr->addWidget(new QLabel(QStringLiteral("Nome"), recebedor), 0, 1);
    lr->addWidget(edtNome, 1, 1);
    auto *ponto = new QGroupBox(QStringLiteral("Ponto da Entrega (Opcional)"), tsEnviar);
    auto *lp = new QGridLayout(ponto);
    lp->addWidget(new QLabel(QStringLiteral("Latitude"), ponto), 0, 0);
    lp->addWidget(edtLatitude, 1, 0);
    lp->addWidget(new QLabel(QStringLiteral("Longitude"), ponto), 0, 1);
    lp->addWidget(edtLongitude, 1, 1);
    auto *imagem = new QGroupBox(QStringLiteral("Imagem do Comprovante"), tsEnviar);
    auto *li = new QVBoxLayout(imagem);
    li->addWidget(imgComprovante);
    auto *envio = new QGridLayout(tsEnviar);
    envio->addWidget(quando, 0, 0);
    envio->addWidget(recebedor, 1, 0);
    envio->addWidget(ponto, 2, 0);
    envio->addWidget(imagem, 0, 1, 3, 1);
    envio->addWidget(btnProcessar, 3, 1, Qt::AlignRight);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(pgcComprovante);

    connect(btnNovoComprovante, &QPushButton::clicked, this,
            &TfmEventoComprovanteEntrega::NovoComprovanteClick);
    connect(btnCancelarComprovante, &QPushButton::clicked, this,
            &TfmEventoComprovanteEntrega::CancelarComprovanteClick);
    connect(btnProcessar, &QPushButton::clicked, this, &TfmEventoComprovanteEntrega::ProcessarClick);
    connect(DBGridComprovantes, &QTableWidget::cellDoubleClicked, this,
            [this](int linha, int) { editaLinha(linha); });
    connect(pgcComprovante, &QTabWidget::currentChanged, this, [this](int i) {
        if (i == 1)
            edtDataConclusao->setFocus();
    });

    AbreLista();
    if (DBGridComprovantes->rowCount() > 0)
        pgcComprovante->setCurrentWidget(tsLista);
    else
        NovoComprovanteClick();
}

bool TfmEventoComprovanteEntrega::eventFilter(QObject *obj, QEvent *ev)
{
    if (obj == imgComprovante && ev->type() == QEvent::MouseButtonPress) {
        ImagemClick();
        return true;
    }
    return QDialog::eventFilter(obj, ev);
}

void TfmEventoComprovanteEntrega::AbreLista()
{
    const std::vector<TComprovanteEntrega> lista = ListaComprovantes(m_conexao, m_idRegistro);
    DBGridComprovantes->setRowCount(int(lista.size()));
    for (int r = 0; r < int(lista.size()); ++r) {
        const TComprovanteEntrega &c = lista[size_t(r)];
        const QStringList valores = {QString::number(c.id),
                                     QString::number(c.nSeqEvento),
                                     c.documento,
                                     c.dhEntrega.toString(QStringLiteral("dd/MM/yyyy hh:mm")),
                                     c.nome,
                                     c.status,
                                     c.statusDes,
                                     c.statusCanc,
                                     c.statusDesCanc};
        const QColor cor = c.statusCanc == QLatin1String("135") ? Qt::red
                           : c.status == QLatin1String("135")   ? QColor(0, 128, 0)
                                                                : Qt::black;
        for (int col = 0; col < valores.size(); ++col) {
            auto *item = new QTableWidgetItem(valores.at(col));
            item->setForeground(cor);
            DBGridComprovantes->setItem(r, col, item);
        }
    }
    if (!lista.empty())
        DBGridComprovantes->setCurrentCell(int(lista.size()) - 1, 0);
}

void TfmEventoComprovanteEntrega::NovoComprovanteClick()
{
    const QString recusa = RecusaNovoComprovante(ListaComprovantes(m_conexao, m_idRegistro));
    if (!recusa.isEmpty()) {
        avisa(recusa);
        return;
    }
    m_id = 0;
    m_jpeg.clear();
    edtDataConclusao->clear();
    edtHoraConclusao->clear();
    edtDocumento->clear();
    edtNome->clear();
    edtLatitude->setValue(0);
    edtLongitude->setValue(0);
    imgComprovante->setPixmap(QPixmap());
    imgComprovante->setText(QStringLiteral("Clique para escolher a imagem"));
    pgcComprovante->setCurrentWidget(tsEnviar);
    edtDataConclusao->setFocus();
}

void TfmEventoComprovanteEntrega::editaLinha(int linha)
{
    const std::vector<TComprovanteEntrega> lista = ListaComprovantes(m_conexao, m_idRegistro);
    if (linha < 0 || linha >= int(lista.size()))
        return;
    const TComprovanteEntrega &c = lista[size_t(linha)];
    if (c.status == QLatin1String("135") || c.statusCanc == QLatin1String("135"))
        return;
    m_id = c.id;
    edtDataConclusao->setText(c.dhEntrega.toString(QStringLiteral("dd/MM/yyyy")));
    edtHoraConclusao->setText(c.dhEntrega.toString(QStringLiteral("hh:mm")));
    edtDocumento->setText(c.documento);
    edtNome->setText(c.nome);
    edtLatitude->setValue(c.latitude);
    edtLongitude->setValue(c.longitude);
    QFile f(ArquivoImagemComprovante(m_chave, c.id));
    m_jpeg = f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    imgComprovante->setPixmap(
        QPixmap::fromImage(QImage::fromData(m_jpeg))
            .scaled(imgComprovante->size(), Qt::KeepAspectRatio, Qt::SmoothTransformation));
    pgcComprovante->setCurrentWidget(tsEnviar);
}

void TfmEventoComprovanteEntrega::ImagemClick()
{
    const QString arquivo = EscolheImagem ? EscolheImagem() : QString();
    if (arquivo.isEmpty())
        return;
    if (!ExtensaoImagemAceita(arquivo)) {
        avisa(QStringLiteral("Apenas é permitido informar imagens jpg."));
        return;
    }
    QFile f(arquivo);
    if (!f.open(QIODevice::ReadOnly)) {
        avisa(QStringLiteral("Não foi possível ler o arquivo ") + arquivo + QLatin1Char('.'));
        return;
    }
    m_jpeg = f.readAll();
    const QImage imagem = QImage::fromData(m_jpeg, "JPG");
    if (imagem.isNull()) {
        m_jpeg.clear();
        avisa(QStringLiteral("O arquivo ") + QFileInfo(arquivo).fileName() +
              QStringLiteral(" não é uma imagem jpg."));
        return;
    }
    imgComprovante->setPixmap(QPixmap::fromImage(imagem).scaled(imgComprovante->size(), Qt::KeepAspectRatio,
                                                                Qt::SmoothTransformation));
}

void TfmEventoComprovanteEntrega::ProcessarClick()
{
    TDadosComprovante d;
    d.id = m_id;
    d.data = edtDataConclusao->text();
    d.hora = edtHoraConclusao->text();
    d.documento = edtDocumento->text();
    d.nome = edtNome->text();
    d.latitude = edtLatitude->value();
    d.longitude = edtLongitude->value();
    d.jpeg = m_jpeg;
    QString mensagem;
    const TCampoComprovante campo = ValidaComprovante(d, Agora(), mensagem);
    if (campo != TCampoComprovante::Nenhum) {
        avisa(mensagem);
        switch (campo) {
        case TCampoComprovante::Data:
            edtDataConclusao->setFocus();
            break;
        case TCampoComprovante::Hora:
            edtHoraConclusao->setFocus();
            break;
        case TCampoComprovante::Documento:
            edtDocumento->setFocus();
            break;
        case TCampoComprovante::Nome:
            edtNome->setFocus();
            break;
        case TCampoComprovante::Imagem:
            ImagemClick();
            break;
        case TCampoComprovante::Latitude:
            edtLatitude->setFocus();
            break;
        case TCampoComprovante::Longitude:
            edtLongitude->setFocus();
            break;
        case TCampoComprovante::Nenhum:
            break;
        }
        return;
    }
    bool registrado = false;
    try {
        registrado = ProcessaComprovante(m_conexao, m_chave, m_idRegistro, d, Agora());
    } catch (const std::exception &e) {
        m_id = d.id;
        AbreLista();
        shared::TExcecoes::ManipulaExcecoes(QStringLiteral("TfmEventoComprovanteEntrega"), e);
        return;
    }
    m_id = d.id;
    AbreLista();
    if (registrado)
        accept();
}

void TfmEventoComprovanteEntrega::CancelarComprovanteClick()
{
    const std::vector<TComprovanteEntrega> lista = ListaComprovantes(m_conexao, m_idRegistro);
    if (lista.empty())
        return;
    const QString recusa = RecusaCancelamentoComprovante(lista.back());
    if (!recusa.isEmpty()) {
        avisa(recusa);
        return;
    }
    try {
        CancelaComprovante(m_conexao, m_chave, lista.back());
    } catch (const std::exception &e) {
        shared::TExcecoes::ManipulaExcecoes(QStringLiteral("TfmEventoComprovanteEntrega"), e);
    }
    AbreLista();
}

} // namespace tavil::issuer
