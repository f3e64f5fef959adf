// velmor-scene: creates a scene file from metadata and a JPEG thumbnail, or prints what
// a scene file holds.
//   velmor-scene create OUT.vxc --name "Aurora" --type background --tag Calm --thumbnail a.jpg
//   velmor-scene info FILE.vxc...
#include "engine/CArchiveFile.h"
#include "engine/CFileNameCodec.h"
#include "engine/CScene.h"
#include "tools/fixtures/SceneFactory.h"

#include <QCommandLineParser>
#include <QDateTime>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QTextStream>

#include <quazip.h>
#include <quazipfileinfo.h>

namespace {

// Process exit codes: Usage for a bad command line or option value, Failed for files that cannot
// be read, decoded or written.
enum ExitCode { Ok = 0, Failed = 1, Usage = 2 };

// Function-local statics, so each stream is created on first use and shared by every later call.
QTextStream &out()
{
    static QTextStream stream(stdout);
    return stream;
}

QTextStream &err()
{
    static QTextStream stream(stderr);
    return stream;
}

// typeName returns the name of the first listed bit that is set, so this order decides for flag
// words with several type bits. "standalone" maps to 0 and names no bit.
const QList<QPair<QString, int>> &typeNames()
{
    static const QList<QPair<QString, int>> names = {
        {QStringLiteral("background"), CScene::FlagBackground},
        {QStringLiteral("foreground"), CScene::FlagForeground},
        {QStringLiteral("postprocessing"), CScene::FlagPostprocessing},
        {QStringLiteral("transition"), CScene::FlagTransition},
        {QStringLiteral("standalone"), 0},
    };
    return names;
}

// The type the catalogue shows: the first of the bits 1, 2, 4, 8 that is set.
QString typeName(int flags)
{
    // Entries with a zero value are skipped, so flags with none of the four type bits, such as
    // only the hidden flag, give "standalone".
    for (const auto &type : typeNames()) {
        if (type.second && (flags & type.second))
            return type.first;
    }
    return QStringLiteral("standalone");
}

// Accepts an ISO date-time or a bare ISO date, so "2016-12-26" is read as 2016-12-26 00:00:00.
// Each field is stored as quint16.
bool parseDate(const QString &text, CSceneDate *date)
{
    QDateTime stamp = QDateTime::fromString(text, Qt::ISODate);
    if (!stamp.isValid())
        stamp = QDateTime(QDate::fromString(text, Qt::ISODate), QTime(0, 0));
    if (!stamp.isValid())
        return false;
    *date = CSceneDate{quint16(stamp.date().year()), quint16(stamp.date().month()), quint16(stamp.date().day()),
                       quint16(stamp.time().hour()), quint16(stamp.time().minute()), quint16(stamp.time().second())};
    return true;
}

// Prints the reason to standard error itself, so callers only pass the failure on.
bool readFile(const QString &path, QByteArray *data)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        err() << "velmor-scene: cannot read " << path << ": " << file.errorString() << "\n";
        return false;
    }
    *data = file.readAll();
    return true;
}

// The type word, --flags (which overrides it) and --hidden.
int readFlags(const QCommandLineParser &parser, SceneRecipe *recipe)
{
    // The type is matched case-insensitively. An empty --type counts as known and leaves the
    // recipe's flags as they were.
    const QString type = parser.value(QStringLiteral("type")).toLower();
    bool known = type.isEmpty();
    for (const auto &name : typeNames()) {
        if (name.first == type) {
            recipe->flags = name.second;
            known = true;
        }
    }
    if (!known) {
        err() << "velmor-scene: unknown type \"" << type << "\"\n";
        return Usage;
    }
    if (parser.isSet(QStringLiteral("flags"))) {
        bool ok = false;
        // Base 0 lets the number be decimal, hex with 0x, or octal with a leading 0. It replaces
        // the flags set by --type.
        recipe->flags = parser.value(QStringLiteral("flags")).toInt(&ok, 0);
        if (!ok) {
            err() << "velmor-scene: --flags needs a whole number\n";
            return Usage;
        }
    }
    // Applied after --flags, so --hidden is added even to a flag word given in full.
    if (parser.isSet(QStringLiteral("hidden")))
        recipe->flags |= CScene::FlagHidden;
    return Ok;
}

int readDateAndColour(const QCommandLineParser &parser, SceneRecipe *recipe)
{
    // --created is optional; when it is given it must parse, or the run ends with Usage.
    if (parser.isSet(QStringLiteral("created")) && !parseDate(parser.value(QStringLiteral("created")), &recipe->created)) {
        err() << "velmor-scene: --created needs a date such as 2016-12-26T10:00:00\n";
        return Usage;
    }
    if (parser.isSet(QStringLiteral("color"))) {
        // QColor parses forms such as "#2a5aa0" or colour keywords; anything else gives an invalid
        // colour.
        recipe->color = QColor(parser.value(QStringLiteral("color")));
        if (!recipe->color.isValid()) {
            err() << "velmor-scene: unknown colour \"" << parser.value(QStringLiteral("color")) << "\"\n";
            return Usage;
        }
    }
    return Ok;
}

// --thumbnail and every --member NAME=FILE, read into the recipe's extra members.
int readMembers(const QCommandLineParser &parser, SceneRecipe *recipe)
{
    // The thumbnail is decoded only to check that it is a JPEG. The original bytes, not a
    // re-encoded picture, become the member "thumbnail.jpg".
    if (parser.isSet(QStringLiteral("thumbnail"))) {
        QByteArray jpeg;
        if (!readFile(parser.value(QStringLiteral("thumbnail")), &jpeg))
            return Failed;
        if (QImage::fromData(jpeg, "JPG").isNull()) {
            err() << "velmor-scene: " << parser.value(QStringLiteral("thumbnail")) << " is not a JPEG picture\n";
            return Failed;
        }
        recipe->extraMembers.insert(QStringLiteral("thumbnail.jpg"), jpeg);
    }
    for (const QString &member : parser.values(QStringLiteral("member"))) {
        const int equals = member.indexOf(QLatin1Char('='));
        // -1 means there is no "=" and 0 means an empty name; both are usage errors. The split is
        // at the first "=", so "a=b=c" adds the file "b=c" as member "a".
        if (equals <= 0) {
            err() << "velmor-scene: --member needs NAME=FILE\n";
            return Usage;
        }
        QByteArray data;
        if (!readFile(member.mid(equals + 1), &data))
            return Failed;
        recipe->extraMembers.insert(member.left(equals), data);
    }
    return Ok;
}

// Collects the plain options into a recipe, then runs the three checking readers in order. The
// archive is written only when all three return Ok.
int create(const QCommandLineParser &parser, const QString &output)
{
    SceneRecipe recipe;
    recipe.id = parser.value(QStringLiteral("id"));
    recipe.name = parser.value(QStringLiteral("name"));
    recipe.author = parser.value(QStringLiteral("author"));
    recipe.description = parser.value(QStringLiteral("description"));
    recipe.license = parser.value(QStringLiteral("license"));
    recipe.tags = parser.values(QStringLiteral("tag"));
    recipe.relicensing = parser.isSet(QStringLiteral("relicensing"));

    // The first option that is wrong ends the run.
    for (auto read : {readFlags, readDateAndColour, readMembers}) {
        const int code = read(parser, &recipe);
        if (code != Ok)
            return code;
    }
    if (!SceneFactory::write(output, recipe)) {
        err() << "velmor-scene: cannot write " << output << "\n";
        return Failed;
    }
    return Ok;
}

// A text from a scene file as it may go to a terminal: control characters (escape sequences,
// line breaks), invisible format characters (direction overrides) and line separators are
// written as \n, \t, \r or \xHH / \uHHHH; a byte of a file name that is not UTF-8 is \xHH.
QString printable(const QString &text)
{
    QString result;
    result.reserve(text.size());
    for (const QChar c : text) {
        const ushort u = c.unicode();
        if (u == '\n')
            result += QLatin1String("\\n");
        else if (u == '\t')
            result += QLatin1String("\\t");
        else if (u == '\r')
            result += QLatin1String("\\r");
        else if (u < 0x100 && c.category() == QChar::Other_Control)
            result += QStringLiteral("\\x%1").arg(u, 2, 16, QLatin1Char('0'));
        else if (u >= 0xDC80 && u <= 0xDCFF) // a byte kept by the file name codec
            result += QStringLiteral("\\x%1").arg(u - 0xDC00, 2, 16, QLatin1Char('0'));
        else if (c.isSurrogate() || c.category() == QChar::Other_Format || c.category() == QChar::Separator_Line
                 || c.category() == QChar::Separator_Paragraph || c.category() == QChar::Other_Control)
            result += QStringLiteral("\\u%1").arg(u, 4, 16, QLatin1Char('0'));
        else
            result += c;
    }
    return result;
}

// printable() for each line of a text that may hold line breaks, the lines below the first indented.
QString printableLines(const QString &text, const QString &indent)
{
    // Splitting first keeps the line breaks real instead of \n escapes. The joiner puts indent
    // after each break, which aligns later lines under the first line's value.
    QStringList lines = text.split(QLatin1Char('\n'));
    for (QString &line : lines)
        line = printable(line);
    return lines.join(QLatin1Char('\n') + indent);
}

void printScene(const QString &path, const CScene &scene)
{
    const CSceneDate &d = scene.m_created;
    // An empty date prints "(none)"; otherwise every field is zero-padded, as in 2016-12-26
    // 10:00:00.
    const QString created = d.isEmpty()
        ? QStringLiteral("(none)")
        : QString::asprintf("%04d-%02d-%02d %02d:%02d:%02d", d.year, d.month, d.day, d.hour, d.minute, d.second);
    QStringList tags = scene.GetTags();
    for (QString &tag : tags)
        tag = printable(tag);
    out() << "file:        " << printable(path) << "\n"
          << "id:          " << printable(scene.GetId()) << "\n"
          << "name:        " << printable(scene.GetName()) << "\n"
          << "author:      " << printable(scene.GetAuthor()) << "\n"
          << "description: " << printableLines(scene.GetDesc(), QStringLiteral("             ")) << "\n"
          << "license:     " << printable(scene.GetLicenseType());
    // A URL is printed only when the licence type has one.
    const QString url = CScene::GetLicenseUrl(scene.GetLicenseType());
    if (!url.isEmpty())
        out() << " <" << url << ">";
    out() << "\n"
          << "type:        " << typeName(scene.m_flags) << (scene.m_flags & CScene::FlagHidden ? " (hidden)" : "")
          << "\n"
          << "flags:       " << scene.m_flags << "\n"
          << "tags:        " << tags.join(QStringLiteral(", ")) << "\n"
          << "relicensing: " << (scene.m_relicensing ? "possible" : "not possible") << "\n"
          << "created:     " << created << "\n"
          << "members:\n";
    // Members are listed by reopening the file as a zip archive. If the archive cannot be opened,
    // nothing follows the members heading.
    CArchiveFile file(path);
    QuaZip zip(&file);
    if (zip.open(QuaZip::mdUnzip)) {
        // Each member's uncompressed size is right-aligned in 10 columns, and the width is reset
        // to 0 so the name is not padded.
        for (const QuaZipFileInfo64 &info : zip.getFileInfoList64())
            out() << "  " << qSetFieldWidth(10) << info.uncompressedSize << qSetFieldWidth(0) << "  " << printable(info.name) << "\n";
    }
}

int info(const QStringList &files)
{
    int result = Ok;
    // An unreadable file is reported and makes the exit code Failed, but the remaining files are
    // still printed.
    for (int i = 0; i < files.size(); ++i) {
        CScene scene;
        if (!scene.Load(files.at(i), false)) {
            err() << "velmor-scene: " << printable(files.at(i)) << " is not a readable scene file\n";
            result = Failed;
            continue;
        }
        // A blank line goes before each printed scene except the one at index 0 of the list.
        if (i > 0)
            out() << "\n";
        printScene(files.at(i), scene);
        // Flushing after each scene keeps standard output ahead of the error messages for later
        // files.
        out().flush();
    }
    return result;
}

} // namespace

// The offscreen platform is set only when QT_QPA_PLATFORM is unset, so a platform chosen in the
// environment still wins.
int main(int argc, char *argv[])
{
    // Drawing a generated thumbnail needs fonts, not a screen.
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    CFileNameCodec::install(); // file names that are not UTF-8 are kept, and printed as \\xHH
    QGuiApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("velmor-scene"));

    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral(
        "Creates Velmor scene files and prints what they hold.\n\n"
        "  create OUT.vxc [options]   write a scene file from the options below\n"
        "  info FILE.vxc...           print the metadata and members of scene files"));
    parser.addHelpOption();
    parser.addPositionalArgument(QStringLiteral("command"), QStringLiteral("create or info"));
    parser.addPositionalArgument(QStringLiteral("files"), QStringLiteral("scene file(s)"), QStringLiteral("FILE..."));
    parser.addOptions({
        {QStringLiteral("id"), QStringLiteral("Scene identifier."), QStringLiteral("id")},
        {QStringLiteral("name"), QStringLiteral("Scene name."), QStringLiteral("name")},
        {QStringLiteral("author"), QStringLiteral("Author."), QStringLiteral("author")},
        {QStringLiteral("description"), QStringLiteral("Description."), QStringLiteral("text")},
        {QStringLiteral("license"), QStringLiteral("Licence type, e.g. \"CC BY 4.0\"."), QStringLiteral("type")},
        {QStringLiteral("tag"), QStringLiteral("A tag (repeat for more)."), QStringLiteral("tag")},
        {QStringLiteral("type"), QStringLiteral("background, foreground, postprocessing, transition or standalone."),
         QStringLiteral("type")},
        {QStringLiteral("flags"), QStringLiteral("The whole type flag word (overrides --type)."), QStringLiteral("n")},
        {QStringLiteral("hidden"), QStringLiteral("Hide the scene when it is installed (flag 2048).")},
        {QStringLiteral("relicensing"), QStringLiteral("Relicensing is possible.")},
        {QStringLiteral("created"), QStringLiteral("Creation date, e.g. 2016-12-26T10:00:00."), QStringLiteral("date")},
        {QStringLiteral("thumbnail"), QStringLiteral("JPEG thumbnail; without it one is drawn."), QStringLiteral("file.jpg")},
        {QStringLiteral("color"), QStringLiteral("Main colour of a drawn thumbnail, e.g. #2a5aa0."), QStringLiteral("color")},
        {QStringLiteral("member"), QStringLiteral("Add FILE as archive member NAME (repeat for more)."),
         QStringLiteral("NAME=FILE")},
    });
    // process() handles --help, and it exits on an unknown option or a missing option value.
    parser.process(app);

    const QStringList args = parser.positionalArguments();
    const QString command = args.value(0);
    // create takes exactly one output file and info at least one input. Any other command line
    // prints the help to standard error and returns Usage.
    if (command == QLatin1String("create") && args.size() == 2)
        return create(parser, args.at(1));
    if (command == QLatin1String("info") && args.size() >= 2)
        return info(args.mid(1));
    err() << parser.helpText();
    return Usage;
}
