/*
 * Holds the tables that feed the DANFE report and the helpers that format their values. The module
 * builds one in-memory data set per name, each with its field layout, and CarregaDadosNFe then
 * runs the loaders that fill them. Rows are positional lists matched to the field definitions, so
 * fields have to be defined before rows are added. Writing goes through Append and Set on the last
 * row; reading by name or by index can reach any row.
 */
#include "fiscal/danfe/danfe_dados_apoio.h"

namespace tavil::fiscal {

// --- TDanfeDataSet ----------------------------------------------------------------------------------

void TDanfeDataSet::DefineCampos(std::vector<TCampoDanfe> campos)
{
    // Existing rows are discarded because their values are stored by position and would no longer
    // match the new fields.
    m_campos = std::move(campos);
    m_linhas.clear();
}

void TDanfeDataSet::Append()
{
    // The new row starts with one invalid QVariant per field, which Dump shows as <nulo> until Set
    // fills it.
    m_linhas.emplace_back(QVariantList(int(m_campos.size())));
}

// Writes into the last row and creates the first one if there is none, so a single-row table needs
// no Append. An unknown field throws, whereas Get answers it with an invalid value.
void TDanfeDataSet::Set(const QString &campo, const QVariant &valor)
{
    const int i = fieldIndex(campo);
    if (i < 0)
        throw std::invalid_argument(("Campo inexistente em " + m_nome + ": " + campo).toStdString());
    if (m_linhas.empty())
        Append();
    const TCampoDanfe &def = m_campos[std::size_t(i)];
    QVariant v = valor;
    // Text is cut to the declared size: with a size of 60, a 75-character value keeps its first
    // 60. A size of 0 means no limit, and a null value stays null instead of becoming an empty
    // string.
    if (def.tipo == T::Texto && def.tamanho > 0 && v.isValid()) {
        QString texto = v.toString();
        if (texto.size() > def.tamanho)
            texto.truncate(def.tamanho);
        v = texto;
    }
    m_linhas.back()[i] = v;
}

QVariant TDanfeDataSet::Get(int linha, const QString &campo) const
{
    const int i = fieldIndex(campo);
    if (i < 0 || linha < 0 || linha >= rowCount())
        return {};
    return m_linhas[std::size_t(linha)][i];
}

QStringList TDanfeDataSet::fieldNames() const
{
    QStringList r;
    for (const auto &c : m_campos)
        r << c.nome;
    return r;
}

QVariant TDanfeDataSet::value(int row, int field) const
{
    return m_linhas.at(std::size_t(row)).at(field);
}

QString TDanfeDataSet::Dump() const
{
    QString r = QStringLiteral("[") + m_nome + QStringLiteral("] ") + QString::number(rowCount()) +
                QStringLiteral(" linha(s)\n");
    for (int l = 0; l < rowCount(); ++l) {
        for (std::size_t c = 0; c < m_campos.size(); ++c) {
            const QVariant &v = m_linhas[std::size_t(l)][int(c)];
            QString texto;
            if (!v.isValid())
                texto = QStringLiteral("<nulo>");
            else if (v.typeId() == QMetaType::QByteArray)
                texto = QStringLiteral("<%1 bytes>").arg(v.toByteArray().size());
            else if (v.typeId() == QMetaType::Double)
                texto = QString::number(v.toDouble(), 'f', 4);
            else if (v.typeId() == QMetaType::QDateTime)
                texto = v.toDateTime().toString(QStringLiteral("dd/MM/yyyy HH:mm:ss"));
            else
                texto = v.toString();
            // Line breaks are shown as escapes so that each field takes exactly one line of the
            // dump.
            texto.replace(QLatin1Char('\r'), QStringLiteral("\\r"))
                .replace(QLatin1Char('\n'), QStringLiteral("\\n"));
            // Name and text go in through one two-argument call, so a "%3" inside a value is not
            // taken for a placeholder.
            r += QStringLiteral("  %1.%2=%3\n").arg(l).arg(m_campos[c].nome, texto);
        }
    }
    return r;
}

// --- module -------------------------------------------------------------------------------------------

const QStringList &TFscNFeFRClass::NomesDataSets()
{
    // This order is also the order of m_dataSets and of Dump. A name added here needs a layout in
    // camposDataSet.
    static const QStringList nomes = {
        QStringLiteral("Identificacao"),  QStringLiteral("Emitente"),
        QStringLiteral("Destinatario"),   QStringLiteral("DadosProdutos"),
        QStringLiteral("CalculoImposto"), QStringLiteral("Transportador"),
        QStringLiteral("Veiculo"),        QStringLiteral("Volumes"),
        QStringLiteral("Eventos"),        QStringLiteral("ISSQN"),
        QStringLiteral("Fatura"),         QStringLiteral("LocalRetirada"),
        QStringLiteral("LocalEntrega"),   QStringLiteral("InformacoesAdicionais"),
        QStringLiteral("Pagamento"),      QStringLiteral("Parametros"),
        QStringLiteral("Duplicatas"),     QStringLiteral("Inutilizacao")};
    return nomes;
}

TFscNFeFRClass::TFscNFeFRClass(TFscNFeDANFEClass *owner) : m_owner(owner)
{
    if (!owner)
        throw EFscNFeException(QStringLiteral("AOwner deve ser do tipo TFscDFeDANFeReport"));
    for (const QString &nome : NomesDataSets()) {
        // Shared ownership lets a caller of DataSetPtr keep a table after the module is gone.
        auto ds = std::make_shared<TDanfeDataSet>(nome);
        ds->DefineCampos(camposDataSet(nome));
        m_dataSets.push_back(ds);
    }
}

// Names match regardless of case, and an unknown one throws instead of returning null, so DataSet
// can dereference the result directly.
std::shared_ptr<TDanfeDataSet> TFscNFeFRClass::DataSetPtr(const QString &nome) const
{
    for (const auto &ds : m_dataSets) {
        if (ds->nome().compare(nome, Qt::CaseInsensitive) == 0)
            return ds;
    }
    throw std::invalid_argument(("Dataset inexistente: " + nome).toStdString());
}

TDanfeDataSet &TFscNFeFRClass::DataSet(const QString &nome) const
{
    return *DataSetPtr(nome);
}

QString TFscNFeFRClass::Dump() const
{
    QString r;
    for (const auto &ds : m_dataSets)
        r += ds->Dump();
    return r;
}

void TFscNFeFRClass::CarregaDadosNFe()
{
    // Eventos and Inutilizacao have no loader in this sequence.
    CarregaDadosParametros();
    CarregaDadosIdentificacao();
    CarregaDadosEmitente();
    CarregaDadosDestinatario();
    CarregaDadosProdutos();
    CarregaDadosCalculoImposto();
    CarregaDadosTransportador();
    CarregaDadosVeiculo();
    CarregaDadosVolumes();
    CarregaDadosDuplicatas();
    CarregaDadosISSQN();
    CarregaDadosLocalRetirada();
    CarregaDadosLocalEntrega();
    CarregaDadosFatura();
    CarregaDadosPagamento();
    CarregaDadosInformacoesAdicionais();
}

// Reduces a city name to unaccented capitals: "Mogi-Guaçu (SP)" becomes "MOGI-GUACU SP". Letters,
// digits, spaces, apostrophes and hyphens stay, and characters beyond ASCII with no mapping turn
// into a space.
QString TFscNFeFRClass::NormalizaNomeMunicipio(const QString &nome)
{
    QString r;
    for (const QChar c : nome) {
        const ushort u = c.unicode();
        if ((u >= 'a' && u <= 'z') || (u >= 'A' && u <= 'Z') || (u >= '0' && u <= '9') || u == ' ' ||
            u == '\'' || u == '-') {
            r += c.toUpper();
            continue;
        }
        if (u < 128)
            continue; // other punctuation is dropped
        if ((u >= 0xC0 && u <= 0xC5) || (u >= 0xE0 && u <= 0xE5))
            r += QLatin1Char('A');
        else if (u == 0xC7 || u == 0xE7)
            r += QLatin1Char('C');
        else if ((u >= 0xC8 && u <= 0xCB) || (u >= 0xE8 && u <= 0xEB))
            r += QLatin1Char('E');
        else if ((u >= 0xCC && u <= 0xCF) || (u >= 0xEC && u <= 0xEF))
            r += QLatin1Char('I');
        else if (u == 0xD1 || u == 0xF1)
            r += QLatin1Char('N');
        else if ((u >= 0xD2 && u <= 0xD6) || (u >= 0xF2 && u <= 0xF6))
            r += QLatin1Char('O');
        else if ((u >= 0xD9 && u <= 0xDC) || (u >= 0xF9 && u <= 0xFC))
            r += QLatin1Char('U');
        else if (u == 0xDD || u == 0xFD || u == 0xFF)
            r += QLatin1Char('Y');
        else
            r += QLatin1Char(' ');
    }
    return r;
}

QString TFscNFeFRClass::FormataCEP(int cep)
{
    QString d = QString::number(qAbs(cep));
    // Up to five digits are read as the prefix alone: 1310 becomes 01310 and then 01310-000.
    // Longer numbers have only lost leading zeros: 1310100 becomes 01310-100.
    if (d.size() < 5)
        d = d.rightJustified(5, QLatin1Char('0'));
    if (d.size() == 5)
        d = d.leftJustified(8, QLatin1Char('0'));
    else
        d = d.rightJustified(8, QLatin1Char('0'));
    return d.left(5) + QLatin1Char('-') + d.mid(5, 3);
}

QString TFscNFeFRClass::FormataFone(const QString &fone)
{
    QString d = SoDigitos(fone);
    // Leading zeros go first because the length selects the mask: "01133334444" is left with ten
    // digits and prints as (11)3333-4444. More than eleven digits come back without a mask.
    while (d.startsWith(QLatin1Char('0')))
        d.remove(0, 1);
    if (d.isEmpty())
        return {};
    QString mascara;
    if (d.size() <= 8)
        mascara = QStringLiteral("****-****");
    else if (d.size() == 9)
        mascara = QStringLiteral("*****-****");
    else if (d.size() == 10)
        mascara = QStringLiteral("(**)****-****");
    else if (d.size() == 11)
        mascara = QStringLiteral("(**)*****-****");
    else
        return d;
    // Filled from the right; positions left over on the left are dropped.
    QString r;
    int i = d.size() - 1;
    for (int m = mascara.size() - 1; m >= 0; --m) {
        if (mascara[m] == QLatin1Char('*')) {
            if (i < 0)
                break;
            r.prepend(d[i--]);
        } else if (i >= 0 || !mascara.left(m).contains(QLatin1Char('*'))) {
            // A separator is kept while digits remain to its left, or when no digit position
            // precedes it, as with the opening parenthesis. Thus 1234567 gives 123-4567, and 1234
            // gets no hyphen.
            r.prepend(mascara[m]);
        }
    }
    return r;
}

// Adds a marker on a new line of Mensagem0: "A" followed by "B" gives both, separated by CRLF. It
// reads row 0 but Set writes the last row, so Parametros must hold a single row. Repeated markers
// are not filtered.
void TFscNFeFRClass::AdicionaMensagem0(const QString &marcador)
{
    TDanfeDataSet &p = DataSet(QStringLiteral("Parametros"));
    const QString atual = p.Get(QStringLiteral("Mensagem0")).toString();
    QString novo = atual;
    if (!novo.isEmpty())
        novo += QStringLiteral("\r\n");
    novo = (novo + marcador).trimmed();
    p.Set(QStringLiteral("Mensagem0"), novo);
}

} // namespace tavil::fiscal
