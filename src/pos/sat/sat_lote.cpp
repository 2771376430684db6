// TFscSAT::LerLoteCFe: a batch file of CF-e or cancellations split into its documents by the XML
// structure (comments, CDATA, processing instructions and quoted attributes are skipped whole), each
// document kept with the bytes it had in the file.
#include <QDir>
#include <QFile>

#include "fiscal/dfe/fsc_exception.h"
#include "pos/sat/sat.h"

namespace tavil::pos::sat {

namespace {

struct Elemento
{
    QByteArray nome;
    qsizetype inicio = 0; // the "<" of the start tag
    qsizetype fim = -1;   // just after the ">" of the end tag (or of an empty-element tag); -1: not closed
    qsizetype fimAbertura = 0;
    qsizetype inicioFechamento = -1;
    int profundidade = 0;
};

// The elements of a text in document order, with their spans; markup that is not an element is skipped.
class Varredor
{
public:
    explicit Varredor(const QByteArray &t) : m_t(t) {}

    std::vector<Elemento> elementos()
    {
        std::vector<Elemento> todos;
        std::vector<int> abertos;
        qsizetype i = 0;
        const qsizetype n = m_t.size();
        while (i < n) {
            if (m_t[i] != '<') {
                ++i;
                continue;
            }
            if (comeca(i, "<!--")) {
                i = depois(i + 4, "-->");
            } else if (comeca(i, "<![CDATA[")) {
                i = depois(i + 9, "]]>");
            } else if (comeca(i, "<?")) {
                i = depois(i + 2, "?>");
            } else if (comeca(i, "<!")) {
                i = depoisDeclaracao(i + 2);
            } else if (comeca(i, "</")) {
                const qsizetype fimNome = fimDoNome(i + 2);
                const QByteArray nome = m_t.mid(i + 2, fimNome - i - 2);
                const qsizetype fimTag = depois(fimNome, ">");
                // the innermost open element of that name closes (and any left open inside it)
                for (int k = int(abertos.size()) - 1; k >= 0; --k) {
                    Elemento &e = todos[size_t(abertos[size_t(k)])];
                    if (e.nome == nome) {
                        e.inicioFechamento = i;
                        e.fim = fimTag;
                        abertos.resize(size_t(k));
                        break;
                    }
                }
                i = fimTag;
            } else {
                const qsizetype fimNome = fimDoNome(i + 1);
                Elemento e;
                e.nome = m_t.mid(i + 1, fimNome - i - 1);
                e.inicio = i;
                e.profundidade = int(abertos.size());
                qsizetype j = fimNome;
                char aspas = 0;
                while (j < n && (aspas || m_t[j] != '>')) {
                    if (aspas && m_t[j] == aspas)
                        aspas = 0;
                    else if (!aspas && (m_t[j] == '"' || m_t[j] == '\''))
                        aspas = m_t[j];
                    ++j;
                }
                const bool vazio = j < n && j > fimNome && m_t[j - 1] == '/';
                e.fimAbertura = j < n ? j + 1 : n;
                if (vazio) {
                    e.inicioFechamento = e.fimAbertura;
                    e.fim = e.fimAbertura;
                }
                todos.push_back(e);
                if (!vazio && j < n)
                    abertos.push_back(int(todos.size()) - 1);
                i = e.fimAbertura;
            }
        }
        return todos;
    }

private:
    bool comeca(qsizetype i, const char *s) const { return m_t.mid(i, qsizetype(qstrlen(s))) == s; }
    qsizetype depois(qsizetype i, const char *s) const
    {
        const qsizetype p = m_t.indexOf(s, i);
        return p < 0 ? m_t.size() : p + qsizetype(qstrlen(s));
    }
    qsizetype depoisDeclaracao(qsizetype i) const
    {
        int colchetes = 0;
        for (; i < m_t.size(); ++i) {
            if (m_t[i] == '[')
                ++colchetes;
            else if (m_t[i] == ']')
                --colchetes;
            else if (m_t[i] == '>' && colchetes <= 0)
                return i + 1;
        }
        return i;
    }
    qsizetype fimDoNome(qsizetype i) const
    {
        while (i < m_t.size() && !QByteArrayView(" \t\r\n/>").contains(m_t[i]))
            ++i;
        return i;
    }
    const QByteArray &m_t;
};

} // namespace

bool TFscSAT::LerLoteCFe(const QString &AFileName, bool AGravarXml)
{
    LoteCFe.Clear();
    LoteCFeCanc.Clear();
    QFile f(AFileName);
    if (!f.open(QIODevice::ReadOnly))
        throw fiscal::EFscException(
            QStringLiteral("Não foi possível abrir o arquivo %1: %2").arg(AFileName, f.errorString()));
    const QByteArray bytes = f.readAll();
    const std::vector<Elemento> elementos = Varredor(bytes).elementos();

    const auto procura = [&](const QByteArray &nome) -> const Elemento * {
        for (const Elemento &e : elementos)
            if (e.nome == nome)
                return &e;
        return nullptr;
    };
    bool cancelamentos = false;
    const Elemento *lote = procura("LoteCFe");
    if (!lote) {
        lote = procura("LoteCFeCanc");
        cancelamentos = true;
    }
    if (!lote)
        return false;
    if (lote->fim < 0)
        return true; // no closing tag: no document
    const QByteArray documento = cancelamentos ? QByteArray("CFeCanc") : QByteArray("CFe");
    for (const Elemento &e : elementos) {
        if (e.nome != documento || e.profundidade != lote->profundidade + 1 || e.inicio < lote->fimAbertura ||
            e.inicio >= lote->inicioFechamento || e.fim < 0 || e.fim > lote->inicioFechamento)
            continue;
        const QByteArray parte = bytes.mid(e.inicio, e.fim - e.inicio);
        const QString texto = fscCFe::DecodificaTextoCFe(parte);
        if (cancelamentos) {
            fscCFeCanc::TCFeCanc &c = LoteCFeCanc.New();
            try {
                c.SetXMLString(texto);
            } catch (const std::exception &) {
                // what could be read stays
            }
            if (AGravarXml) {
                CFeCanc.Clear();
                CFeCanc.Emit.CNPJ = c.Emit.CNPJ;
                CFeCanc.ide.setdEmi(c.ide.dEmi());
                CFeCanc.infCFe.ID = c.infCFe.ID;
                CFeCanc.infCFe.chCanc = c.infCFe.chCanc;
                gravaArquivo(CalcCFeCancNomeArq(ConfigArquivos.PastaCFeCancelamento()), parte);
            }
        } else {
            fscCFe::TCFe &c = LoteCFe.New();
            try {
                c.SetXMLString(texto);
            } catch (const std::exception &) {
                // what could be read stays
            }
            if (AGravarXml) {
                CFe.Clear();
                CFe.Emit.CNPJ = c.Emit.CNPJ;
                CFe.ide.setdEmi(c.ide.dEmi());
                CFe.infCFe.ID = c.infCFe.ID;
                gravaArquivo(CalcCFeNomeArq(ConfigArquivos.PastaCFeVenda()), parte);
            }
        }
    }
    return true;
}

} // namespace tavil::pos::sat
