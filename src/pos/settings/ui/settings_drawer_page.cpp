// Page "Gaveta" of the settings window.
#include "pos/settings/ui/settings_drawer_page.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

#include "platform/device/device.h"
#include "platform/device/posprinter/pos_printer.h"
#include "pos/station/cash_drawer.h"
#include "shared/routines/errors/exception_handler.h"

namespace tavil::pos {

namespace {

using platform::posprinter::TFscPosPrinter;
using platform::posprinter::TFscPosPrinterModelo;

constexpr int kModeloExterno = int(TFscPosPrinterModelo::ppExterno);
const QString kNulo = QStringLiteral("NULL");

QString id(const char *chave)
{
    return QStringLiteral("GAVETA/") + QString::fromLatin1(chave);
}

// The four examples the port search adds after the ports found: a parallel port, a printer queue named
// Epson on this station, a plain file and a network printer's raw port.
const QStringList &exemplosPorta()
{
    static const QStringList e{QStringLiteral("/dev/lp0"), QStringLiteral("Epson"),
                               QStringLiteral("file:/tmp/ecf.txt"), QStringLiteral("192.168.0.100:9100")};
    return e;
}

} // namespace

TPaginaGaveta::TPaginaGaveta(const TContextoPagina &contexto, QWidget *parent)
    : TPaginaConfiguracao(contexto, paginas::Gaveta, parent), m_posPrinter(std::make_unique<TFscPosPrinter>())
{
    // The component of the tests: bar codes without their digits and no sizes, QR code type 2 with modules
    // of 4 and level 0, no lines between receipts.
    m_posPrinter->ConfigBarras = {};
    m_posPrinter->ConfigQRCode.SetTipo(2);
    m_posPrinter->ConfigQRCode.SetLarguraModulo(4);
    m_posPrinter->ConfigQRCode.SetErrorLevel(0);
    m_posPrinter->LinhasEntreCupons = 0;
    procuraPortas = [] {
        return platform::device::ProcurarPortas();
    };

    auto *raiz = new QVBoxLayout(this);
    chkUsarComandoGaveta =
        Nomeado(new QCheckBox(QStringLiteral("Usar comando para abrir gaveta")), "chkUsarComandoGaveta");
    raiz->addWidget(chkUsarComandoGaveta);

    gbImpressora = Nomeado(new QGroupBox(QStringLiteral(" Impressora ")), "gbImpressora");
    auto *li = new QGridLayout(gbImpressora);
    li->addWidget(new QLabel(QStringLiteral("Modelo:")), 0, 0);
    cbModeloImpressora = Nomeado(new QComboBox, "cbModeloImpressora");
    QStringList modelos = platform::posprinter::NomesModelos();
    modelos << QStringLiteral("Externo");
    cbModeloImpressora->addItems(modelos);
    li->addWidget(cbModeloImpressora, 0, 1);
    li->addWidget(new QLabel(QStringLiteral("Porta:")), 1, 0);
    cbPortaImpressora = Nomeado(new QComboBox, "cbPortaImpressora");
    cbPortaImpressora->setEditable(true);
    cbPortaImpressora->setMinimumWidth(320);
    li->addWidget(cbPortaImpressora, 1, 1);
    btnProcurarPortas = Nomeado(new QPushButton(QStringLiteral("Procurar")), "btnProcurarPortas");
    btnProcurarPortas->setToolTip(QStringLiteral("Procurar Impressoras USB"));
    btnProcurarPortas->setAutoDefault(false);
    li->addWidget(btnProcurarPortas, 1, 2);
    li->setColumnStretch(3, 1);
    raiz->addWidget(gbImpressora);

    gbGaveta = Nomeado(new QGroupBox(QStringLiteral(" Gaveta ")), "gbGaveta");
    auto *lg = new QGridLayout(gbGaveta);
    lg->addWidget(new QLabel(QStringLiteral("Gaveta:")), 0, 0);
    seNumeroGaveta = CaixaNumero("seNumeroGaveta", 1, 2);
    lg->addWidget(seNumeroGaveta, 0, 1);
    lg->addWidget(new QLabel(QStringLiteral("ON:")), 1, 0);
    seGavetaOn = CaixaNumero("seGavetaOn", 50, 250);
    lg->addWidget(seGavetaOn, 1, 1);
    lg->addWidget(new QLabel(QStringLiteral("OFF:")), 2, 0);
    seGavetaOff = CaixaNumero("seGavetaOff", 50, 250);
    lg->addWidget(seGavetaOff, 2, 1);
    chkGavetaInvertido = Nomeado(new QCheckBox(QStringLiteral("Invertido")), "chkGavetaInvertido");
    chkGavetaInvertido->setToolTip(QStringLiteral("Conecta a Porta Serial a cada comando enviado\n"
                                                  "Desconecta da Porta Serial após o envio"));
    lg->addWidget(chkGavetaInvertido, 3, 0, 1, 2);
    lg->addWidget(new QLabel(QStringLiteral("Comando Abrir Gaveta:")), 4, 0);
    edtComandoAbrirGaveta = Nomeado(new QLineEdit, "edtComandoAbrirGaveta");
    edtComandoAbrirGaveta->setMinimumWidth(320);
    lg->addWidget(edtComandoAbrirGaveta, 4, 1, 1, 2);
    btnComandoPadrao = Nomeado(new QPushButton(QStringLiteral("...")), "btnComandoPadrao");
    btnComandoPadrao->setAutoDefault(false);
    btnComandoPadrao->setMaximumWidth(40);
    lg->addWidget(btnComandoPadrao, 4, 3);
    lg->setColumnStretch(4, 1);
    raiz->addWidget(gbGaveta);

    auto *botoes = new QHBoxLayout;
    btnTestarImpressora = Nomeado(new QPushButton(QStringLiteral("Testar Impressora")), "btnTestarImpressora");
    btnTestarGaveta = Nomeado(new QPushButton(QStringLiteral("Testar Gaveta")), "btnTestarGaveta");
    for (QPushButton *b : {btnTestarImpressora, btnTestarGaveta}) {
        b->setAutoDefault(false);
        botoes->addWidget(b);
    }
    botoes->addStretch(1);
    raiz->addLayout(botoes);
    raiz->addStretch(1);

    connect(chkUsarComandoGaveta, &QCheckBox::toggled, this, [this] { aplicaUsarComando(); });
    connect(cbModeloImpressora, &QComboBox::currentIndexChanged, this, [this](int i) { modeloChange(i); });
    connect(btnComandoPadrao, &QPushButton::clicked, this,
            [this] { edtComandoAbrirGaveta->setText(QStringLiteral("<abre_gaveta>%s</abre_gaveta>")); });
    connect(btnProcurarPortas, &QPushButton::clicked, this, [this] { btnProcurarPortasClick(); });
    connect(btnTestarImpressora, &QPushButton::clicked, this, [this] { btnTestarImpressoraClick(); });
    connect(btnTestarGaveta, &QPushButton::clicked, this, [this] { btnTestarGavetaClick(); });
}

TPaginaGaveta::~TPaginaGaveta() = default;

void TPaginaGaveta::Carrega(const TValoresConfiguracao &v)
{
    // The values are the station file's, or the parameter of the same key while the station's is empty
    // (the store's reading); the spin edits clamp them into their ranges.
    chkUsarComandoGaveta->setChecked(v.ligado(id("NFCE_GAVETA_USAR_COMANDO")));
    const int modelo = v.inteiro(id("NFCE_MODELO_IMPRESSORA"));
    m_mudandoModelo = true;
    cbModeloImpressora->setCurrentIndex(modelo);
    m_mudandoModelo = false;
    if (modelo != kModeloExterno) {
        try {
            m_posPrinter->SetModelo(TFscPosPrinterModelo(modelo));
        } catch (const std::exception &) {
            // A model the component cannot take stays in the list; the tests report it.
        }
    }
    cbPortaImpressora->setEditText(v.valor(id("NFCE_PORTA_IMPRESSORA")));
    cbPortaImpressora->setEnabled(modelo != kModeloExterno);
    seNumeroGaveta->setValue(v.inteiro(id("NFCE_NUMERO_GAVETA")));
    seGavetaOn->setValue(v.inteiro(id("NFCE_GAVETA_ON")));
    seGavetaOff->setValue(v.inteiro(id("NFCE_GAVETA_OFF")));
    chkGavetaInvertido->setChecked(v.ligado(id("NFCE_GAVETA_INVERTIDO")));
    edtComandoAbrirGaveta->setText(v.valor(id("NFCE_GAVETA_COMANDO_ABRIR")));
    aplicaUsarComando();
}

void TPaginaGaveta::Grava(TValoresConfiguracao &v)
{
    v.liga(id("NFCE_GAVETA_USAR_COMANDO"), chkUsarComandoGaveta->isChecked());
    v.define(id("NFCE_MODELO_IMPRESSORA"), QString::number(cbModeloImpressora->currentIndex()));
    v.define(id("NFCE_PORTA_IMPRESSORA"), cbPortaImpressora->currentText());
    v.define(id("NFCE_NUMERO_GAVETA"), QString::number(seNumeroGaveta->value()));
    v.define(id("NFCE_GAVETA_ON"), QString::number(seGavetaOn->value()));
    v.define(id("NFCE_GAVETA_OFF"), QString::number(seGavetaOff->value()));
    v.liga(id("NFCE_GAVETA_INVERTIDO"), chkGavetaInvertido->isChecked());
    v.define(id("NFCE_GAVETA_COMANDO_ABRIR"), edtComandoAbrirGaveta->text());
}

void TPaginaGaveta::aplicaUsarComando()
{
    const bool ligado = chkUsarComandoGaveta->isChecked();
    for (QWidget *w : gbImpressora->findChildren<QWidget *>())
        w->setEnabled(ligado);
    for (QWidget *w : gbGaveta->findChildren<QWidget *>())
        w->setEnabled(ligado);
    gbImpressora->setEnabled(ligado);
    gbGaveta->setEnabled(ligado);
    for (QPushButton *b : {btnTestarImpressora, btnTestarGaveta, btnProcurarPortas, btnComandoPadrao})
        b->setEnabled(ligado);
    if (ligado)
        cbPortaImpressora->setEnabled(cbModeloImpressora->currentIndex() != kModeloExterno);
}

void TPaginaGaveta::modeloChange(int indice)
{
    if (m_mudandoModelo || indice < 0)
        return;
    try {
        if (indice == kModeloExterno) {
            // The point of sale has no printing object of its own for the external model: the component
            // then keeps the text model and refuses model 13.
            m_posPrinter->SetModeloExterno(nullptr);
            m_posPrinter->SetModelo(TFscPosPrinterModelo::ppExterno);
            cbPortaImpressora->setEditText(kNulo);
            cbPortaImpressora->setEnabled(false);
        } else {
            m_posPrinter->SetModelo(TFscPosPrinterModelo(indice));
            if (cbPortaImpressora->currentText().trimmed().compare(kNulo, Qt::CaseInsensitive) == 0)
                cbPortaImpressora->setEditText(QString());
            cbPortaImpressora->setEnabled(true);
        }
    } catch (const std::exception &e) {
        m_mudandoModelo = true;
        cbModeloImpressora->setCurrentIndex(int(m_posPrinter->Modelo()));
        m_mudandoModelo = false;
        cbPortaImpressora->setEnabled(true);
        shared::TExcecoes::ManipulaExcecoes(cbModeloImpressora->objectName(), e);
    }
}

void TPaginaGaveta::btnProcurarPortasClick()
{
    cbPortaImpressora->clear();
    QStringList portas;
    try {
        portas = procuraPortas ? procuraPortas() : QStringList();
    } catch (const std::exception &) {
        // A device search that fails (the Bluetooth one may) leaves what was found before.
    }
    cbPortaImpressora->addItems(portas);
    cbPortaImpressora->addItems(exemplosPorta());
}

void TPaginaGaveta::ConfiguraPosPrinter()
{
    m_posPrinter->SetPorta(cbPortaImpressora->currentText().trimmed());
    const int modelo = cbModeloImpressora->currentIndex();
    if (modelo >= 0 && modelo != int(m_posPrinter->Modelo()))
        m_posPrinter->SetModelo(TFscPosPrinterModelo(modelo));
    m_posPrinter->ConfigGaveta.TempoON = static_cast<std::uint8_t>(seGavetaOn->value());
    m_posPrinter->ConfigGaveta.TempoOFF = static_cast<std::uint8_t>(seGavetaOff->value());
    m_posPrinter->ConfigGaveta.SinalInvertido = chkGavetaInvertido->isChecked();
}

void TPaginaGaveta::testa(const std::function<void()> &teste)
{
    try {
        ConfiguraPosPrinter();
        struct Desativa
        {
            TFscPosPrinter &p;
            ~Desativa() { p.Desativar(); }
        } desativa{*m_posPrinter};
        m_posPrinter->Ativar();
        teste();
    } catch (const std::exception &e) {
        shared::TExcecoes::ManipulaExcecoes(objectName(), e);
    }
}

void TPaginaGaveta::btnTestarImpressoraClick()
{
    testa([this] {
        m_posPrinter->Imprimir(QStringLiteral("PÁGINA DE TESTE\n"
                                              "      \\\\//     \n"
                                              "</mp>\n"
                                              "\n"
                                              "</corte_total>"));
    });
}

void TPaginaGaveta::btnTestarGavetaClick()
{
    testa([this] {
        const QString numero = QString::number(seNumeroGaveta->value());
        const QString comando = edtComandoAbrirGaveta->text();
        if (!comando.isEmpty())
            m_posPrinter->Imprimir(ComandoAbrirGaveta(comando, numero), false, true, true, 1);
        else
            m_posPrinter->AbrirGaveta(seNumeroGaveta->value());
    });
}

} // namespace tavil::pos
