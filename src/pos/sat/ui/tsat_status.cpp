// The SAT device's status dialog.
#include "pos/sat/ui/tsat_status.h"

#include <QLabel>
#include <QPushButton>
#include <QTabWidget>

#include "pos/sat/pdv/tsat.h"

namespace tavil::pos::sat {

namespace {

constexpr int kTagValor = 10;

struct Linha
{
    const char *rotulo;
    const char *valor;  // objectName of the value label
    const char *valor2; // a second label (the time of a date and time field), or null
};

const Linha kInformacoes[] = {
    {"Status:", "lbEstadoOperacao", nullptr},
    {"Número de Série:", "lbNSerie", nullptr},
    {"Data:", "lbDataAtual", nullptr},
    {"Hora:", "lbHoraAtual", nullptr},
    {"Versão do Software:", "lbVerSb", nullptr},
    {"Versão do Layout:", "lbVerLayout", nullptr},
    {"Memória Total:", "lbMtTotal", nullptr},
    {"Memória Usada:", "lbMtUsada", nullptr},
    {"Nível da Bateria:", "lbNivelBateria", nullptr},
};
const Linha kComunicacao[] = {
    {"Status da Rede:", "lbStatusLan", nullptr},    {"Tipo da Rede:", "lbTipoLan", nullptr},
    {"Endereço MAC:", "lbLanMac", nullptr},         {"Endereço IP:", "lbLanIp", nullptr},
    {"Máscara de Sub-rede:", "lbLanMask", nullptr}, {"Gateway Padrão:", "lbLanGw", nullptr},
    {"Servidor DNS 1:", "lbLanDns1", nullptr},      {"Servidor DNS 2:", "lbLanDns2", nullptr},
};
const Linha kTransmissao[] = {
    {"Nº Último CF-e Emitido:", "lbUltimoCFe", nullptr},
    {"Última Transm. CF-e SEFAZ:", "lbDataCFe", "lbHoraCFe"},
    {"Última Comunicação SEFAZ:", "lbDataUltima", "lbHoraUltima"},
    {"Nº Primeiro CF-e na Memória:", "lbListaInicial", nullptr},
    {"Nº Último CF-e na Memória:", "lbListaFinal", nullptr},
    {"Emissão do Certificado:", "lbCertEmissao", nullptr},
    {"Vencimento do Certificado:", "lbCertVencimento", nullptr},
};

QLabel *valor(QWidget *pai, const char *nome, int x, int y, int largura)
{
    auto *l = new QLabel(pai);
    l->setObjectName(QString::fromLatin1(nome));
    l->setProperty("tag", kTagValor);
    l->setGeometry(x, y, largura, 22);
    l->setTextInteractionFlags(Qt::TextSelectableByMouse);
    return l;
}

template <std::size_t N> QWidget *pagina(QTabWidget *abas, const QString &titulo, const Linha (&linhas)[N])
{
    auto *p = new QWidget(abas);
    int y = 14;
    for (const Linha &l : linhas) {
        auto *r = new QLabel(QString::fromUtf8(l.rotulo), p);
        r->setGeometry(14, y, 230, 22);
        r->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        valor(p, l.valor, 254, y, l.valor2 ? 110 : 250);
        if (l.valor2)
            valor(p, l.valor2, 370, y, 110);
        y += 30;
    }
    abas->addTab(p, titulo);
    return p;
}

// "yyyyMMddhhmmss" into its date and time labels, only when not blank.
void dataHora(QLabel *data, QLabel *hora, const QString &v)
{
    if (v.trimmed().isEmpty())
        return;
    data->setText(v.mid(6, 2) + QLatin1Char('/') + v.mid(4, 2) + QLatin1Char('/') + v.left(4));
    hora->setText(v.mid(8, 2) + QLatin1Char(':') + v.mid(10, 2) + QLatin1Char(':') + v.mid(12, 2));
}

QString estado(const QString &codigo)
{
    static const char *const textos[] = {
        "0 - Desbloqueado", "1 - Bloqueado pela SEFAZ", "2 - Bloqueado pelo contribuinte",
        "3 - Bloqueado pelo equipamento (autônomo)", "4 - Bloqueado para desativação"};
    bool ok = false;
    const int n = codigo.trimmed().toInt(&ok);
    return ok && n >= 0 && n <= 4 ? QString::fromUtf8(textos[n]) : codigo;
}

} // namespace

TfrmSatStatusOperacional::TfrmSatStatusOperacional(int iNumCaixa, platform::db::Connection *pConnection,
                                                   QWidget *parent)
    : TFormSatDialogo(parent), m_caixa(iNumCaixa), m_conexao(pConnection)
{
    setObjectName(QStringLiteral("frmSatStatusOperacional"));
    setWindowTitle(QStringLiteral("Informações do SAT"));
    setFixedSize(560, 400);
    pgcStatus = new QTabWidget(this);
    pgcStatus->setObjectName(QStringLiteral("pgcStatus"));
    pgcStatus->setGeometry(16, 46, 528, 296);
    pagina(pgcStatus, QStringLiteral("Informações"), kInformacoes);
    pagina(pgcStatus, QStringLiteral("Comunicação"), kComunicacao);
    pagina(pgcStatus, QStringLiteral("Transmissão"), kTransmissao);
    btnOk->hide();
    btnSair->setAutoDefault(false);
    btnSair->move(width() - 105 - 16, height() - 29 - 14);
    connect(btnSair, &QPushButton::clicked, this, &QDialog::close);
}

TfrmSatStatusOperacional::~TfrmSatStatusOperacional() = default;

QLabel *TfrmSatStatusOperacional::Valor(const QString &nome) const
{
    return findChild<QLabel *>(nome);
}

void TfrmSatStatusOperacional::showEvent(QShowEvent *evento)
{
    TFormSatDialogo::showEvent(evento);
    if (m_carregado)
        return;
    m_carregado = true;
    Carrega();
}

void TfrmSatStatusOperacional::LimpaCamposStatus()
{
    for (QLabel *l : findChildren<QLabel *>())
        if (l->property("tag").toInt() == kTagValor)
            l->clear();
}

void TfrmSatStatusOperacional::Carrega()
{
    LimpaCamposStatus();
    aSat = std::make_unique<TSat>(m_caixa, m_conexao);
    bool ok = false;
    if (ChamaSat(QStringLiteral("Aguarde, carregando informações do SAT"),
                 [&] { ok = aSat->ConsultarStatusOperacional(false); }) &&
        ok)
        PreencheStatus(aSat->StatusOperacional);
}

void TfrmSatStatusOperacional::PreencheStatus(const TSatStatusOperacional &s)
{
    const auto poe = [this](const char *nome, const QString &texto) {
        Valor(QString::fromLatin1(nome))->setText(texto);
    };
    poe("lbEstadoOperacao", estado(s.Estado_Operacao));
    poe("lbNSerie", s.NSerie);
    dataHora(Valor(QStringLiteral("lbDataAtual")), Valor(QStringLiteral("lbHoraAtual")), s.Dh_Atual);
    poe("lbVerSb", s.Ver_Sb);
    poe("lbVerLayout", s.Ver_Layout);
    poe("lbMtTotal", s.Mt_Total);
    poe("lbMtUsada", s.Mt_Usada);
    poe("lbNivelBateria", s.Nivel_Bateria);
    poe("lbStatusLan", s.Status_Lan);
    poe("lbTipoLan", s.Tipo_Lan);
    poe("lbLanMac", s.Lan_Mac);
    poe("lbLanIp", s.Lan_Ip);
    poe("lbLanMask", s.Lan_Mask);
    poe("lbLanGw", s.Lan_Gw);
    poe("lbLanDns1", s.Lan_Dns_1);
    poe("lbLanDns2", s.Lan_Dns_2);
    poe("lbUltimoCFe", s.Ultimo_CFe_Sat);
    dataHora(Valor(QStringLiteral("lbDataCFe")), Valor(QStringLiteral("lbHoraCFe")), s.Dh_CFe);
    dataHora(Valor(QStringLiteral("lbDataUltima")), Valor(QStringLiteral("lbHoraUltima")), s.Dh_Ultima);
    poe("lbListaInicial", s.Lista_Inicial);
    poe("lbListaFinal", s.Lista_Final);
    poe("lbCertEmissao", s.Cert_Emissao);
    poe("lbCertVencimento", s.Cert_Vencimento);
}

} // namespace tavil::pos::sat
