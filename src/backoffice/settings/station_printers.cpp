#include "backoffice/settings/station_printers.h"

#include "platform/core/field_type.h"
#include "platform/print/printer_queues.h"
#include "shared/routines/settings/ini_access.h"

namespace tavil::backoffice {

using platform::ftInteger;
using platform::ftString;
using shared::GravaParametroIni;
using shared::LeParametroIni;

namespace {

QList<TImpressoraSistema> filasCups()
{
    QList<TImpressoraSistema> lista;
    for (const auto &fila : platform::print::listPrinterQueues())
        lista.append({fila.name, fila.deviceUri});
    return lista;
}

FonteImpressoras &fonteAtual()
{
    static FonteImpressoras fonte = filasCups;
    return fonte;
}

QString leTexto(const QString &arquivo, const QString &secao, const char *chave, const QString &padrao = {})
{
    return LeParametroIni(arquivo, secao, QString::fromLatin1(chave), ftString, padrao).toString();
}

void gravaTexto(const QString &arquivo, const QString &secao, const char *chave, const QString &valor)
{
    GravaParametroIni(arquivo, secao, QString::fromLatin1(chave), ftString, valor);
}

} // namespace

FonteImpressoras DefineFonteImpressoras(FonteImpressoras fonte)
{
    FonteImpressoras anterior = fonteAtual();
    fonteAtual() = fonte ? std::move(fonte) : FonteImpressoras(filasCups);
    return anterior;
}

QList<TImpressoraSistema> ImpressorasSistema()
{
    return fonteAtual()();
}

QStringList TiposImpressora()
{
    return {QStringLiteral("Matricial"), QStringLiteral("Jato de Tinta"), QStringLiteral("Laser"),
            kTipoMiniImpressora, kTipoOutra};
}

QString SecaoImpressora(int numero)
{
    return QStringLiteral("Impressora %1").arg(numero, 2, 10, QLatin1Char('0'));
}

bool CriaSecoesImpressoras(const QString &arquivo, const QList<TImpressoraSistema> &sistema)
{
    if (!leTexto(arquivo, SecaoImpressora(1), "Nome").isEmpty())
        return false;
    for (int n = 1; n <= kMaxImpressorasLocais; ++n) {
        const QString secao = SecaoImpressora(n);
        const bool existe = n <= sistema.size();
        gravaTexto(arquivo, secao, "Nome", existe ? sistema.at(n - 1).nome : QString());
        gravaTexto(arquivo, secao, "Porta", existe ? sistema.at(n - 1).porta : QString());
        gravaTexto(arquivo, secao, "Tipo", kTipoOutra);
        gravaTexto(arquivo, secao, "Ativo", QStringLiteral("S"));
    }
    return true;
}

QList<TImpressoraLocal> LeImpressorasLocais(const QString &arquivo)
{
    QList<TImpressoraLocal> lista;
    for (int n = 1; n <= kMaxImpressorasLocais; ++n) {
        const QString secao = SecaoImpressora(n);
        TImpressoraLocal imp;
        imp.nome = leTexto(arquivo, secao, "Nome");
        if (imp.nome.isEmpty())
            continue;
        imp.codigo = n;
        imp.tipo = leTexto(arquivo, secao, "Tipo");
        imp.porta = leTexto(arquivo, secao, "Porta");
        imp.margemEsquerda =
            LeParametroIni(arquivo, secao, QStringLiteral("MargemEsquerda"), ftInteger, 0).toInt();
        imp.ativo = leTexto(arquivo, secao, "Ativo", QStringLiteral("N"));
        lista.append(imp);
    }
    return lista;
}

QList<TImpressoraLocal> ReconstroiImpressoras(const QList<TImpressoraLocal> &anteriores,
                                              const QList<TImpressoraSistema> &sistema)
{
    QList<TImpressoraLocal> lista;
    for (const TImpressoraSistema &s : sistema) {
        if (lista.size() == kMaxImpressorasLocais)
            break;
        TImpressoraLocal imp;
        imp.codigo = int(lista.size()) + 1;
        imp.nome = s.nome;
        imp.porta = s.porta;
        imp.tipo = kTipoOutra;
        imp.ativo = QStringLiteral("S");
        for (const TImpressoraLocal &a : anteriores) {
            if (a.nome == s.nome) {
                imp.tipo = a.tipo;
                imp.ativo = a.ativo;
                imp.margemEsquerda = a.margemEsquerda;
                break;
            }
        }
        lista.append(imp);
    }
    return lista;
}

void GravaImpressorasLocais(const QString &arquivo, const QList<TImpressoraLocal> &lista)
{
    QHash<int, const TImpressoraLocal *> porCodigo;
    for (const TImpressoraLocal &imp : lista)
        porCodigo.insert(imp.codigo, &imp);
    for (int n = 1; n <= kMaxImpressorasLocais; ++n) {
        const QString secao = SecaoImpressora(n);
        const TImpressoraLocal *imp = porCodigo.value(n, nullptr);
        if (!imp) {
            if (!leTexto(arquivo, secao, "Nome").isEmpty()) {
                gravaTexto(arquivo, secao, "Nome", QString());
                gravaTexto(arquivo, secao, "Porta", QString());
            }
            continue;
        }
        gravaTexto(arquivo, secao, "Nome", imp->nome);
        gravaTexto(arquivo, secao, "Porta", imp->porta);
        gravaTexto(arquivo, secao, "Tipo", imp->tipo);
        GravaParametroIni(arquivo, secao, QStringLiteral("MargemEsquerda"), ftInteger, imp->margemEsquerda);
        gravaTexto(arquivo, secao, "Ativo", imp->ativo);
    }
}

const QList<TEscolhaImpressao> &EscolhasImpressao()
{
    static const QList<TEscolhaImpressao> tabela = {
        {QStringLiteral("BOLETO"), QStringLiteral("Boleto"), QStringLiteral("Impressora")},
        {QStringLiteral("NF1"), QStringLiteral("Nota Fiscal 1"), QStringLiteral("Impressora")},
        {QStringLiteral("NF1_NR"), QStringLiteral("Nota Fiscal 1"), QStringLiteral("Numero")},
        {QStringLiteral("NF2"), QStringLiteral("Nota Fiscal 2"), QStringLiteral("Impressora")},
        {QStringLiteral("NF2_NR"), QStringLiteral("Nota Fiscal 2"), QStringLiteral("Numero")},
        {QStringLiteral("ETIQUETAS"), QStringLiteral("Etiquetas"), QStringLiteral("Impressora")},
        {QStringLiteral("ETIQUETA_TERMICA"), QStringLiteral("Etiquetas"), QStringLiteral("Termica")},
        {QStringLiteral("RECIBO"), QStringLiteral("Recibo"), QStringLiteral("Impressora")},
        {QStringLiteral("DAV_NORMAL"), QStringLiteral("DAV_NORMAL"), QStringLiteral("Impressora")},
        {QStringLiteral("DAVS"), QStringLiteral("DAVS"), QStringLiteral("Impressora")},
        {QStringLiteral("RECEITA"), QStringLiteral("Receita"), QStringLiteral("Impressora")},
        {QStringLiteral("DAV_PEDIDO"), QStringLiteral("DAV_PEDIDO"), QStringLiteral("Impressora")},
        {QStringLiteral("DAV_PEDIDO_80MM"), QStringLiteral("DAV_PEDIDO"), QStringLiteral("Impressora80mm")},
        {QStringLiteral("DAV_OS"), QStringLiteral("DAV_OS"), QStringLiteral("Impressora")},
        {QStringLiteral("DAV_OS_80MM"), QStringLiteral("DAV_OS"), QStringLiteral("Impressora80mm")},
        {QStringLiteral("DAV_ORCAMENTO"), QStringLiteral("DAV_ORCAMENTO"), QStringLiteral("Impressora")},
        {QStringLiteral("DAV_ORCAMENTO_80MM"), QStringLiteral("DAV_ORCAMENTO"),
         QStringLiteral("Impressora80mm")},
    };
    return tabela;
}

QHash<QString, int> LeEscolhasImpressao(const QString &arquivo)
{
    QHash<QString, int> escolhas;
    for (const TEscolhaImpressao &e : EscolhasImpressao())
        escolhas.insert(e.campo, LeParametroIni(arquivo, e.secao, e.chave, ftInteger, 0).toInt());
    return escolhas;
}

void GravaEscolhasImpressao(const QString &arquivo, const QHash<QString, int> &escolhas)
{
    for (const TEscolhaImpressao &e : EscolhasImpressao())
        GravaParametroIni(arquivo, e.secao, e.chave, ftInteger, escolhas.value(e.campo, 0));
}

} // namespace tavil::backoffice
